# The exchange test starts an echo peer, a program of its own on the same
# transport, beside the test program.
set(_peer vek_test_transport_echo_peer)
add_executable(${_peer} ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_transport_echo_peer.cpp)
target_link_libraries(${_peer} PRIVATE vek_core)
target_compile_options(${_peer} PRIVATE -Wall -Wextra)
target_compile_definitions(${_peer} PRIVATE VEK_MODULE_NAME="core")
set_target_properties(${_peer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:${VEK_TEST_TARGET}>)
add_dependencies(${VEK_TEST_TARGET} ${_peer})
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS VEK_TEST_TRANSPORT_ECHO_PEER="${_peer}")
