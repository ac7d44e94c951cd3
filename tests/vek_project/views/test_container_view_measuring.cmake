# The view is measured in a canvas of the engine module's compositor, which
# hands it the callbacks measuring lays its elements out with.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_engine)
