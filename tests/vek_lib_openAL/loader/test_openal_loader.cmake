# Stand-ins for the OpenAL library, each "libopenal.so" in a folder of its
# own, found relative to the test program (see vek_test_built_files.h). A
# variant's version script hides the entry points it lacks.
set(_stub_directory ${CMAKE_CURRENT_BINARY_DIR}/openal_stubs)
set(_hidden_without_optional alBufferCallbackSOFT alGetBufferPtrSOFT alGetBuffer3PtrSOFT alGetBufferPtrvSOFT)
set(_hidden_without_last alcGetInteger64vSOFT)
set(_hidden_without_effects alGenEffects alDeleteEffects alIsEffect alEffecti alEffectiv alEffectf alEffectfv
    alGetEffecti alGetEffectiv alGetEffectf alGetEffectfv)
foreach(_variant without_optional without_last without_effects)
  set(_target vek_test_openal_stub_${_variant})
  set(_map ${_stub_directory}/${_variant}.map)
  list(JOIN _hidden_${_variant} "; " _hidden)
  file(WRITE ${_map} "{ local: ${_hidden}; };\n")
  add_library(${_target} MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_openal_stub.c)
  set_target_properties(${_target} PROPERTIES PREFIX "lib" OUTPUT_NAME "openal" SUFFIX ".so"
                        LIBRARY_OUTPUT_DIRECTORY ${_stub_directory}/${_variant} LINK_DEPENDS ${_map})
  target_include_directories(${_target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${_target} PRIVATE -Wall -Wextra)
  target_link_options(${_target} PRIVATE -Wl,--version-script=${_map})
  add_dependencies(${VEK_TEST_TARGET} ${_target})
endforeach()
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_OPENAL_STUBS="$<PATH:RELATIVE_PATH,${_stub_directory},${_from}>")

# The real library: "libopenal.so" beside the test programs links to the
# system's OpenAL Soft, which nothing links against.
find_library(VEK_TEST_SYSTEM_OPENAL NAMES libopenal.so.1 REQUIRED)
add_custom_command(TARGET ${VEK_TEST_TARGET} POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E create_symlink ${VEK_TEST_SYSTEM_OPENAL}
                           $<TARGET_FILE_DIR:${VEK_TEST_TARGET}>/libopenal.so)
