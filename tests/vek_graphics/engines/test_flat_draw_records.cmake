# The engine tests run the scenes through the engine module's geometry engine
# and resources handler.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_engine)
