# The view runs in a canvas of the engine module's compositor, which hands
# it the callbacks its on-screen stages use.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_engine)
