# The real-glyph layout tests compare with FreeType called directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_TEXT_LAYOUT_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE PkgConfig::VEK_TEST_TEXT_LAYOUT_FREETYPE)
