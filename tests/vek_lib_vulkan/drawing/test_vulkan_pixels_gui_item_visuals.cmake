# The GUI item visual pixel tests draw their expected pictures with cairo.
# The headers go to this file only, as system headers; the package's other
# compile flags (-pthread) would not match the programs' precompiled header.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_GUI_VISUAL_CAIRO REQUIRED cairo)
foreach(_directory ${VEK_TEST_GUI_VISUAL_CAIRO_INCLUDE_DIRS})
  set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_OPTIONS -isystem${_directory})
endforeach()
target_link_libraries(${VEK_TEST_TARGET} PRIVATE ${VEK_TEST_GUI_VISUAL_CAIRO_LINK_LIBRARIES})
