# A shared object for the library-loading test, found through its path
# relative to the test program (see vek_test_built_files.h).
add_library(vek_common_fixture_library SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_fixture_library.c)
target_compile_options(vek_common_fixture_library PRIVATE -Wall -Wextra)
# Lazy binding must stay possible for the test of the lazy flag.
target_link_options(vek_common_fixture_library PRIVATE -Wl,-z,lazy)
add_dependencies(${VEK_TEST_TARGET} vek_common_fixture_library)
set(_fixture "$<TARGET_FILE:vek_common_fixture_library>")
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_FIXTURE_LIBRARY="$<PATH:RELATIVE_PATH,${_fixture},${_from}>")
