# The route fights run the game over the demo data that the generator
# program writes.
add_dependencies(${VEK_TEST_TARGET} quorvantis_demo_data)
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             QUORVANTIS_DEMO_DATA_PROGRAM="$<PATH:RELATIVE_PATH,$<TARGET_FILE:quorvantis_demo_data>,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>")
# The window gets the focus through Xlib and the keys through XTest. Xlib's
# macros would reach the framework headers of the files after this one in a
# unity batch: it compiles on its own.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_ROUTE_FIGHTS_X11 REQUIRED IMPORTED_TARGET x11 xtst)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE PkgConfig::VEK_TEST_ROUTE_FIGHTS_X11)
