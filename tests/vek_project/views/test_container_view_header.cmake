# The view runs in a canvas of the engine module's compositor; the header's
# hit-test attribute comes from the physics module.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_engine vek_physics)
