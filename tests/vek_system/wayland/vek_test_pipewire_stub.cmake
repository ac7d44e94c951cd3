# The PipeWire stand-ins (vek_test_pipewire_stub.h): the record's shared
# object, linked by the test program, and the full and the partial stub,
# opened by path at run time. A test source that uses them includes this file
# from its own setup; the path of each stub reaches it as a definition.
if(NOT TARGET vek_test_pipewire_stub_record)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VEK_TEST_PIPEWIRE_HEADERS REQUIRED libpipewire-0.3 libspa-0.2)
  add_library(vek_test_pipewire_stub_record SHARED ${CMAKE_CURRENT_LIST_DIR}/vek_test_pipewire_stub_record.cpp)
  add_library(vek_test_pipewire_stub SHARED ${CMAKE_CURRENT_LIST_DIR}/vek_test_pipewire_stub.cpp)
  add_library(vek_test_pipewire_stub_partial SHARED ${CMAKE_CURRENT_LIST_DIR}/vek_test_pipewire_stub.cpp)
  target_compile_definitions(vek_test_pipewire_stub_partial PRIVATE VEK_TEST_PIPEWIRE_STUB_PARTIAL)
  foreach(_stub vek_test_pipewire_stub_record vek_test_pipewire_stub vek_test_pipewire_stub_partial)
    target_include_directories(${_stub} SYSTEM PRIVATE ${VEK_TEST_PIPEWIRE_HEADERS_INCLUDE_DIRS})
    target_compile_options(${_stub} PRIVATE -Wall -Wextra)
    set_target_properties(${_stub} PROPERTIES UNITY_BUILD OFF)
  endforeach()
  target_link_libraries(vek_test_pipewire_stub PRIVATE vek_test_pipewire_stub_record)
  target_link_libraries(vek_test_pipewire_stub_partial PRIVATE vek_test_pipewire_stub_record)
endif()
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_test_pipewire_stub_record)
add_dependencies(${VEK_TEST_TARGET} vek_test_pipewire_stub vek_test_pipewire_stub_partial)
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             "VEK_TEST_PIPEWIRE_STUB=\"$<TARGET_FILE:vek_test_pipewire_stub>\""
             "VEK_TEST_PIPEWIRE_STUB_PARTIAL=\"$<TARGET_FILE:vek_test_pipewire_stub_partial>\"")
