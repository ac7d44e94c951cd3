# The pass runs inside frames of the engine module's compositor, which
# calls it and takes its elements.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_engine)
