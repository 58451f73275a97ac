# The programs look for data/ and assets/ beside themselves. The data is linked, so editing it needs no build.
set(assets ${PROJECT_BINARY_DIR}/assets)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${PROJECT_BINARY_DIR}/data SYMBOLIC)

find_file(VOIDLARK_FONT Mplus2-Bold.otf PATHS /usr/share/fonts/opentype/mplus REQUIRED)
configure_file(${VOIDLARK_FONT} ${assets}/fonts/Mplus2-Bold.otf COPYONLY)

add_custom_target(assets ALL)
