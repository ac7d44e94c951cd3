# The end-to-end tests run the game executable over the demo data on a
# private X server, through Xlib with XTest, XFixes, Damage (the frames counted) and the shared memory
# extension (the shots). Xlib's macros would
# reach the framework headers of the files after this one in a unity batch:
# it compiles on its own.
add_dependencies(${VEK_TEST_TARGET} quorvantis quorvantis_demo_data)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_GAME_X11 REQUIRED IMPORTED_TARGET x11 xtst xfixes xdamage xext)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE PkgConfig::VEK_TEST_GAME_X11)
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             QUORVANTIS_GAME_PROGRAM="$<PATH:RELATIVE_PATH,$<TARGET_FILE:quorvantis>,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>"
             QUORVANTIS_DEMO_DATA_PROGRAM="$<PATH:RELATIVE_PATH,$<TARGET_FILE:quorvantis_demo_data>,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>"
             QUORVANTIS_VULKAN_LSAN_SUPPRESSIONS="$<PATH:RELATIVE_PATH,${PROJECT_SOURCE_DIR}/tests/vek_lib_vulkan/device/vek_test_vulkan_lsan_suppressions.txt,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>"
             QUORVANTIS_OPENGL_LSAN_SUPPRESSIONS="$<PATH:RELATIVE_PATH,${PROJECT_SOURCE_DIR}/tests/vek_lib_openGL/device/vek_test_opengl_lsan_suppressions.txt,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>")
# The campaign's end writes a level of its own with the demo data's plans.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE quorvantis_demo_data_writer)
# The harness takes and checks its shots while the game runs beside it:
# optimised, it leaves the game the CPU (under the sanitizers as well).
# (The tests' precompiled header is an unoptimised one: the file takes
# instead the one header of it that the log lines need.)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_OPTIONS
               -O2 -include ${PROJECT_SOURCE_DIR}/tests/vek_test_module_name.h)
  set_property(SOURCE ${VEK_TEST_SOURCE} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
endif()
