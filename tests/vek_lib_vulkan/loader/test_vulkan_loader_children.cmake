# Stand-ins for the Vulkan loader, each "libvulkan.so.1" in a folder named
# after the entry point it lacks, found relative to the test program (see
# vek_test_built_files.h). The system's loader is looked up by name, so the
# tests reach a stand-in through LD_LIBRARY_PATH in a child process.
set(_stub_directory ${CMAKE_CURRENT_BINARY_DIR}/vulkan_loader_stubs)
foreach(_missing vkGetInstanceProcAddr vkCreateInstance vkEnumerateInstanceExtensionProperties
                 vkEnumerateInstanceLayerProperties)
  set(_target vek_test_vulkan_loader_without_${_missing})
  set(_map ${_stub_directory}/without_${_missing}.map)
  file(WRITE ${_map} "{ local: ${_missing}; };\n")
  add_library(${_target} MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_vulkan_loader_stub.c)
  set_target_properties(${_target} PROPERTIES PREFIX "lib" OUTPUT_NAME "vulkan" SUFFIX ".so.1"
                        LIBRARY_OUTPUT_DIRECTORY ${_stub_directory}/${_missing} LINK_DEPENDS ${_map})
  target_include_directories(${_target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${_target} PRIVATE -Wall -Wextra)
  target_link_options(${_target} PRIVATE -Wl,--version-script=${_map})
  add_dependencies(${VEK_TEST_TARGET} ${_target})
endforeach()
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_VULKAN_LOADER_STUBS="$<PATH:RELATIVE_PATH,${_stub_directory},${_from}>")
