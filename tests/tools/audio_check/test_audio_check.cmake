# The tests run the audio check program itself.
add_dependencies(${VEK_TEST_TARGET} quorvantis_audio_check)
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             QUORVANTIS_AUDIO_CHECK_PROGRAM="$<PATH:RELATIVE_PATH,$<TARGET_FILE:quorvantis_audio_check>,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>")
