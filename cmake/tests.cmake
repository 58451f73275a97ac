find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

add_program(tests tests/*.cpp)
target_include_directories(tests PRIVATE tests)
target_link_libraries(tests PRIVATE playtesting GTest::gmock GTest::gtest_main)
gtest_discover_tests(tests DISCOVERY_MODE PRE_TEST)

add_program(bench bench/*.cpp)
target_link_libraries(bench PRIVATE playtesting benchmark::benchmark_main)
set_target_properties(bench PROPERTIES EXCLUDE_FROM_ALL ON)

# Holds up a program's calls, for the tests that need another process to act in between.
enable_language(C)
add_library(held_calls MODULE tests/faults/held_calls.c)
target_compile_options(held_calls PRIVATE -fno-sanitize=all)
target_link_options(held_calls PRIVATE -fno-sanitize=all)
target_link_libraries(held_calls PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(tests held_calls)
foreach(name two_copies kill_while_setting_aside stray_marks cut_moves)
    add_test(NAME faults.${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/faults/${name}.sh $<TARGET_FILE:playtest>
                                         $<TARGET_FILE:held_calls>)
endforeach()

foreach(name launch_to_hub bad_starts drag_the_ship level_select_back closed_descriptors file_size_limit)
    add_test(NAME window.${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/window/${name}.sh $<TARGET_FILE:voidlark>)
endforeach()
add_test(NAME window.launcher_signals COMMAND ${PROJECT_SOURCE_DIR}/tests/window/launcher_signals.sh
                                             $<TARGET_FILE:voidlark> $<TARGET_FILE:held_calls>)

add_test(NAME cook COMMAND ${PROJECT_SOURCE_DIR}/tests/cook/cook_test.sh $<TARGET_FILE:cook>)
add_test(NAME cook.lead_in COMMAND ${PROJECT_SOURCE_DIR}/tests/cook/lead_in_test.sh ${PROJECT_BINARY_DIR}/assets/sounds)

add_test(NAME data.check COMMAND playtest check)
add_test(NAME data.layout COMMAND playtest layout)

foreach(seed 1 2)
    add_test(NAME monkey.new${seed} COMMAND playtest monkey --minutes 3 --seed ${seed})
    add_test(NAME monkey.advanced${seed} COMMAND playtest monkey --minutes 3 --seed ${seed} --advanced)
endforeach()

file(GLOB scenarios CONFIGURE_DEPENDS tests/scenarios/*.play)
foreach(scenario IN LISTS scenarios)
    cmake_path(GET scenario STEM name)
    add_test(NAME scenario.${name} COMMAND playtest script ${scenario})
endforeach()

# The profile's own thread under the thread sanitizer, which cannot share a build with the other sanitizers: the
# profile and its tests alone, built on the side.
if(NOT VOIDLARK_SANITIZE)
    file(GLOB profile_parts CONFIGURE_DEPENDS src/platform/profile/*.cpp)
    add_executable(profile_threads src/platform/profile_file.cpp ${profile_parts} src/platform/preferences.cpp
                                   src/platform/log.cpp tools/playtest/wrapped_files.cpp tools/playtest/slow_syncs.cpp
                                   tools/playtest/slow_checkpoints.cpp tests/platform/profile_file_test.cpp
                                   tests/faults/renewal_test.cpp tests/faults/cut_first_start_test.cpp
                                   tests/faults/checkpoint_race_test.cpp)
    target_include_directories(profile_threads PRIVATE src tools tests)
    target_compile_options(profile_threads PRIVATE -fsanitize=thread -O1 -g1)
    target_link_options(profile_threads PRIVATE -fsanitize=thread)
    target_link_libraries(profile_threads PRIVATE PkgConfig::Libraries GTest::gtest_main)
    # One that only repeats its frames under tight limits would take half a minute here.
    add_test(NAME profile.threads COMMAND profile_threads --gtest_filter=-*WithFewDescriptorsLeft*)
    set_tests_properties(profile.threads PROPERTIES ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
endif()
