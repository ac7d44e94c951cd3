# The XML form is checked with pugixml.
find_package(pugixml REQUIRED)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE pugixml::pugixml)
