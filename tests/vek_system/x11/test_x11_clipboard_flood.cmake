# The flood tests start their flooding clients as a program of their own,
# built beside the test program and named relative to it
# (vek_test_built_files.h).
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::VEK_TEST_X11)
  pkg_check_modules(VEK_TEST_X11 REQUIRED IMPORTED_TARGET x11)
endif()
find_package(Threads REQUIRED)
set(_flooder vek_test_clipboard_flooder)
add_executable(${_flooder} ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_clipboard_flooder.cpp)
target_include_directories(${_flooder} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
target_link_libraries(${_flooder} PRIVATE PkgConfig::VEK_TEST_X11 Threads::Threads)
target_compile_options(${_flooder} PRIVATE -Wall -Wextra)
set_target_properties(${_flooder} PROPERTIES RUNTIME_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:${VEK_TEST_TARGET}>)
add_dependencies(${VEK_TEST_TARGET} ${_flooder})
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS VEK_TEST_CLIPBOARD_FLOODER="${_flooder}")
