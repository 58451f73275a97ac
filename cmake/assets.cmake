# The programs look for data/ and assets/ beside themselves. The data is linked, so editing it needs no build.
set(assets ${PROJECT_BINARY_DIR}/assets)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${PROJECT_BINARY_DIR}/data SYMBOLIC)

find_file(VOIDLARK_FONT Mplus2-Bold.otf PATHS /usr/share/fonts/opentype/mplus REQUIRED)
configure_file(${VOIDLARK_FONT} ${assets}/fonts/Mplus2-Bold.otf COPYONLY)

if(DEFINED ENV{XDG_CACHE_HOME})
    set(cache_home $ENV{XDG_CACHE_HOME})
elseif(DEFINED ENV{HOME})
    set(cache_home $ENV{HOME}/.cache)
else()
    set(cache_home ${PROJECT_BINARY_DIR}/cache)
endif()
set(VOIDLARK_ASSET_CACHE ${cache_home}/voidlark/assets CACHE PATH "Where build trees share their cooked assets")

file(GLOB cook_sources CONFIGURE_DEPENDS tools/cook/*)
add_executable(cook ${cook_sources})
target_link_libraries(cook PRIVATE PkgConfig::Libraries)

# Adds a rule for each FROM/**/*.SOURCE, which makes assets/TO/**/*.PRODUCT, and removes products without a source.
function(cook_folder recipe)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM;SOURCE;TO;PRODUCT" "SHARED")
    set(from ${PROJECT_SOURCE_DIR}/${arg_FROM})
    set(to ${assets}/${arg_TO})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${from}/*.${arg_SOURCE})
    list(REMOVE_ITEM sources "" ${arg_SHARED})
    file(GLOB_RECURSE orphans ${to}/*.${arg_PRODUCT})

    foreach(source IN LISTS sources)
        file(RELATIVE_PATH name ${from} ${source})
        cmake_path(REMOVE_EXTENSION name LAST_ONLY)
        set(product ${to}/${name}.${arg_PRODUCT})
        set(inputs ${source} ${arg_SHARED} ${cook_sources})
        add_custom_command(OUTPUT ${product}
            COMMAND cook ${recipe} ${from} ${name} ${to} ${VOIDLARK_ASSET_CACHE} ${inputs}
            DEPENDS ${inputs}
            COMMENT "Cooking ${arg_FROM}/${name}"
            VERBATIM)
        list(APPEND products ${product})
        list(REMOVE_ITEM orphans ${product})
    endforeach()

    if(orphans)
        file(REMOVE ${orphans})
    endif()
    set(products ${products} PARENT_SCOPE)
endfunction()

file(GLOB palettes CONFIGURE_DEPENDS art/palettes/*.css)
cook_folder(sheet FROM art SOURCE svg TO pictures PRODUCT xml SHARED ${PROJECT_SOURCE_DIR}/art/defs.svg ${palettes})
cook_folder(music FROM music SOURCE abc TO music PRODUCT ogg)
cook_folder(sound FROM sounds SOURCE sox TO sounds PRODUCT wav)

add_custom_target(assets ALL DEPENDS ${products})
