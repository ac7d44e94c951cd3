# The text encodings are checked with pugixml and RapidJSON.
find_package(pugixml REQUIRED)
find_package(RapidJSON REQUIRED)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE pugixml::pugixml)
target_include_directories(${VEK_TEST_TARGET} SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIRS})
# RapidJSON's stack adds offsets to its null pointer before the first
# allocation (internal/stack.h, Reserve), which clang's UBSan reports.
if(VEK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=pointer-overflow)
endif()
