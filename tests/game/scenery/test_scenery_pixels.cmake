# The pixel tests draw through the Vulkan device.
target_link_libraries(${VEK_TEST_TARGET} PRIVATE vek_lib_vulkan)
