# The text pixel tests compare glyphs with FreeType called directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE PkgConfig::VEK_TEST_FREETYPE)
