# The scenes go through the engine module's 2D geometry engine and resources
# handler before the 2D graphics engine draws them.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_engine)
