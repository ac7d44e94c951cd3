# The outside checks parse the same documents with pugixml and RapidJSON.
if(TARGET vek_core_test_xml_json_outside)
  find_package(pugixml REQUIRED)
  find_package(RapidJSON REQUIRED)
  target_link_libraries(vek_core_test_xml_json_outside PRIVATE pugixml::pugixml)
  target_include_directories(vek_core_test_xml_json_outside SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIRS})
  # RapidJSON's stack adds offsets to its null pointer before the first
  # allocation (internal/stack.h, Reserve), which clang's UBSan reports.
  if(VEK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(vek_core_test_xml_json_outside PRIVATE -fno-sanitize=pointer-overflow)
  endif()
endif()
