# The committed table of the levels' contents the tests compare.
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_LEVEL_TABLE="${PROJECT_SOURCE_DIR}/docs/levels.md")
