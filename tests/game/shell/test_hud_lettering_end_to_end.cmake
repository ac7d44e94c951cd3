# The game executable over the demo data on private X servers, through Xlib
# with XTest (as the other end-to-end tests): it compiles on its own, Xlib's
# macros kept from the files after it in a unity batch.
add_dependencies(${VEK_TEST_TARGET} quorvantis quorvantis_demo_data)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_HUD_X11 REQUIRED IMPORTED_TARGET x11 xtst xfixes)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE PkgConfig::VEK_TEST_HUD_X11)
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             QUORVANTIS_GAME_PROGRAM="$<PATH:RELATIVE_PATH,$<TARGET_FILE:quorvantis>,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>"
             QUORVANTIS_DEMO_DATA_PROGRAM="$<PATH:RELATIVE_PATH,$<TARGET_FILE:quorvantis_demo_data>,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>"
             QUORVANTIS_VULKAN_LSAN_SUPPRESSIONS="$<PATH:RELATIVE_PATH,${PROJECT_SOURCE_DIR}/tests/vek_lib_vulkan/device/vek_test_vulkan_lsan_suppressions.txt,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>"
             QUORVANTIS_OPENGL_LSAN_SUPPRESSIONS="$<PATH:RELATIVE_PATH,${PROJECT_SOURCE_DIR}/tests/vek_lib_openGL/device/vek_test_opengl_lsan_suppressions.txt,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>")
# Optimised, the harness leaves the game the CPU while it polls shots.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_OPTIONS
               -O2 -include ${PROJECT_SOURCE_DIR}/tests/vek_test_module_name.h)
  set_property(SOURCE ${VEK_TEST_SOURCE} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
endif()
