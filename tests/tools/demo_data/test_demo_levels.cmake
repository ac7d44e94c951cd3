# The independent GLD reader the level tests run with /usr/bin/python3.
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_GLD_READER="$<PATH:RELATIVE_PATH,${PROJECT_SOURCE_DIR}/tests/tools/demo_data/gld_reader.py,$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>>")
