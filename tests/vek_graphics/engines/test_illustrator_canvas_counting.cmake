# The canvas is laid out by the engine module's compositor before the
# illustrator engine draws it.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_engine)
