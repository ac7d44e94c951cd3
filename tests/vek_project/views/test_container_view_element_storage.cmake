# The text encodings are checked with pugixml and RapidJSON.
find_package(pugixml REQUIRED)
find_package(RapidJSON REQUIRED)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE pugixml::pugixml)
target_include_directories(${VEK_TEST_TARGET} SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIRS})
