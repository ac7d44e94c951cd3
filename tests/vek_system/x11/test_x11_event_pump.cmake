# The pump's stream test starts its pointer flooder as a program of its own,
# built beside the test program and named relative to it
# (vek_test_built_files.h).
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::VEK_TEST_XTST)
  pkg_check_modules(VEK_TEST_XTST REQUIRED IMPORTED_TARGET x11 xtst)
endif()
set(_flooder vek_test_pointer_flooder)
add_executable(${_flooder} ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_pointer_flooder.cpp)
target_link_libraries(${_flooder} PRIVATE PkgConfig::VEK_TEST_XTST)
target_compile_options(${_flooder} PRIVATE -Wall -Wextra)
set_target_properties(${_flooder} PROPERTIES RUNTIME_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:${VEK_TEST_TARGET}>)
add_dependencies(${VEK_TEST_TARGET} ${_flooder})
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS VEK_TEST_POINTER_FLOODER="${_flooder}")
