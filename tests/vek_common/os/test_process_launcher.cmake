# The launcher tests start a small probe program that reports what it got.
add_executable(vek_common_test_process_probe ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_process_probe.cpp)
target_compile_options(vek_common_test_process_probe PRIVATE -Wall -Wextra)
add_dependencies(vek_common_test_process_launcher vek_common_test_process_probe)
target_compile_definitions(vek_common_test_process_launcher PRIVATE
  VEK_TEST_PROCESS_PROBE="$<TARGET_FILE:vek_common_test_process_probe>"
  VEK_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
