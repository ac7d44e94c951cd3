# FCL (with Eigen and libccd) is the outside distance oracle of the
# collision detector.
find_package(fcl REQUIRED)
target_link_libraries(${VEK_TEST_TARGET} PRIVATE fcl)
