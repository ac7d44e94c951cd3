# The container view is laid out by the engine module's compositor, drawn by
# its illustrator and hit-tested by the physics module's tester engine.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_engine vek_physics)
