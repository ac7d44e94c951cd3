# The interface's lines are drawn through both devices; the pictures of a
# failed comparison are written with stb.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_lib_vulkan vek_lib_openGL PkgConfig::VEK_TEST_STB)
