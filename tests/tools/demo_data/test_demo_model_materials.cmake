# The models' materials become device materials on the Vulkan device; the
# models drawn go through the engine module's geometry engine and resources
# handler before the 3D graphics engine draws them.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_lib_vulkan vek_engine)
