# The tests run the generator program itself.
add_dependencies(${VEK_TEST_TARGET} quorvantis_demo_data)
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             QUORVANTIS_DEMO_DATA_PROGRAM="$<PATH:RELATIVE_PATH,$<TARGET_FILE:quorvantis_demo_data>,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>")
