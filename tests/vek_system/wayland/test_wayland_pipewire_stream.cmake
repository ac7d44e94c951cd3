# The PipeWire stand-ins, built as shared objects of the test build.
include(${CMAKE_CURRENT_LIST_DIR}/vek_test_pipewire_stub.cmake)
