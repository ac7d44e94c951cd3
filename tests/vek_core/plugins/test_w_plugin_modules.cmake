# The test plugins that test_plugin_modules.cmake builds for the same test
# program, found relative to it.
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_PLUGIN_DIRECTORY="$<PATH:RELATIVE_PATH,${CMAKE_CURRENT_BINARY_DIR}/test_plugins,${_from}>")
