# The keyboard tests make their keymaps with libxkbcommon, linked into the tests.
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::VEK_TEST_XKBCOMMON)
  pkg_check_modules(VEK_TEST_XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
endif()
target_link_libraries(${VEK_TEST_TARGET} PRIVATE PkgConfig::VEK_TEST_XKBCOMMON)
