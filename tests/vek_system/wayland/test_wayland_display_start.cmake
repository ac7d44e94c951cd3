# The test compositor runs on libwayland-server, linked into the tests only.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::VEK_TEST_WAYLAND_SERVER)
  pkg_check_modules(VEK_TEST_WAYLAND_SERVER REQUIRED IMPORTED_TARGET wayland-server)
endif()
target_link_libraries(${VEK_TEST_TARGET} PRIVATE PkgConfig::VEK_TEST_WAYLAND_SERVER)
