# The dumps are read back with RapidJSON, which keeps members in order.
find_package(RapidJSON REQUIRED)
target_include_directories(${VEK_TEST_TARGET} SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIRS})
