# The launcher tests start a small probe program that reports what it got.
# Its path is given relative to the test program (see vek_test_built_files.h).
add_executable(vek_common_test_process_probe ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_process_probe.cpp)
target_compile_options(vek_common_test_process_probe PRIVATE -Wall -Wextra)
add_dependencies(${VEK_TEST_TARGET} vek_common_test_process_probe)
set(_probe "$<TARGET_FILE:vek_common_test_process_probe>")
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_PROCESS_PROBE="$<PATH:RELATIVE_PATH,${_probe},${_from}>")
