# The wave-writer check runs the probe in a process of its own (OpenAL Soft
# reads its configuration once per process); the probe sits beside the test
# program, where "libopenal.so" is.
set(_probe vek_test_openal_wave_probe)
add_executable(${_probe} ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_openal_wave_probe.cpp)
target_link_libraries(${_probe} PRIVATE vek_lib_openAL)
target_include_directories(${_probe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_options(${_probe} PRIVATE -Wall -Wextra)
target_compile_definitions(${_probe} PRIVATE VEK_MODULE_NAME="lib_openAL")
set_target_properties(${_probe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:${VEK_TEST_TARGET}>)
add_dependencies(${VEK_TEST_TARGET} ${_probe})
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS VEK_TEST_OPENAL_WAVE_PROBE="${_probe}")
