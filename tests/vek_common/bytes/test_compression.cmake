# The compression test checks interoperability against the libraries themselves.
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEK_TEST_LZ4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(VEK_TEST_XXHASH REQUIRED IMPORTED_TARGET libxxhash)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE ZLIB::ZLIB PkgConfig::VEK_TEST_LZ4 PkgConfig::VEK_TEST_XXHASH)
