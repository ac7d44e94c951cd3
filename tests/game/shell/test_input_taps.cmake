# The taps come through XTest on a private X server. Xlib's macros (None,
# Status) would reach the framework headers of the test files after this one
# in a unity batch: it compiles on its own.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_INPUT_TAPS_X11 REQUIRED IMPORTED_TARGET x11 xtst)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE PkgConfig::VEK_TEST_INPUT_TAPS_X11)
