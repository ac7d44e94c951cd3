# The outside checks run a python script kept beside this test; it is copied
# beside the test program and found relative to it (see vek_test_built_files.h).
configure_file(${CMAKE_CURRENT_LIST_DIR}/shape_outside_check.py ${CMAKE_CURRENT_BINARY_DIR}/shape_outside_check.py
               COPYONLY)
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_SHAPE_OUTSIDE_SCRIPT="$<PATH:RELATIVE_PATH,${CMAKE_CURRENT_BINARY_DIR}/shape_outside_check.py,${_from}>")
