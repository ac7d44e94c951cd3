# The tessellation properties are checked on meshes and outlines made by the
# GLU tessellator (no GL context needed).
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_GLU REQUIRED IMPORTED_TARGET glu)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE PkgConfig::VEK_TEST_GLU)
