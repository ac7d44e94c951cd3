# The models' materials become device materials on the Vulkan device.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_lib_vulkan)
