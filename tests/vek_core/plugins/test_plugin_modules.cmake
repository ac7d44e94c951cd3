# Plugin libraries for the plugin-module tests, one per variant, all in one
# folder found relative to the test program (see vek_test_built_files.h).
# The tests copy them into a folder of their own before loading them.
set(_plugin_directory ${CMAKE_CURRENT_BINARY_DIR}/test_plugins)
set(_enum_enum 1)
set(_enum_enum_missing 2)
set(_initialize_init_fails 0)
foreach(_variant complete no_long_name enum enum_missing init_fails)
  set(_target vek_test_plugin_${_variant})
  add_library(${_target} MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_plugin.c)
  set_target_properties(${_target} PROPERTIES PREFIX "" SUFFIX ".so" LIBRARY_OUTPUT_DIRECTORY ${_plugin_directory})
  target_compile_options(${_target} PRIVATE -Wall -Wextra)
  if(NOT DEFINED _enum_${_variant})
    set(_enum_${_variant} 0)
  endif()
  if(NOT DEFINED _initialize_${_variant})
    set(_initialize_${_variant} 1)
  endif()
  target_compile_definitions(${_target} PRIVATE VEK_TEST_PLUGIN_NAME="${_variant}"
                             VEK_TEST_PLUGIN_ENUM=${_enum_${_variant}}
                             VEK_TEST_PLUGIN_INITIALIZE_RESULT=${_initialize_${_variant}})
  add_dependencies(${VEK_TEST_TARGET} ${_target})
endforeach()
target_compile_definitions(vek_test_plugin_no_long_name PRIVATE VEK_TEST_PLUGIN_WITHOUT_LONG_NAME)
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_PLUGIN_DIRECTORY="$<PATH:RELATIVE_PATH,${_plugin_directory},${_from}>")
