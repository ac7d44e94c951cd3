# The GUI item pixel tests draw their expected pictures with cairo (box
# outlines, the check mark) and librsvg (the glyphs' SVG path data). The
# headers go to this file only, as system headers; the packages' other
# compile flags (-pthread) would not match the programs' precompiled header.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_GUI_RASTERIZERS REQUIRED cairo librsvg-2.0)
foreach(_directory ${VEK_TEST_GUI_RASTERIZERS_INCLUDE_DIRS})
  set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_OPTIONS -isystem${_directory})
endforeach()
target_link_libraries(${VEK_TEST_TARGET} PRIVATE ${VEK_TEST_GUI_RASTERIZERS_LINK_LIBRARIES})
