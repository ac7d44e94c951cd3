# The agreement check runs a python script kept beside this test; it is
# copied beside the test program and found relative to it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/sky_panorama_reference.py ${CMAKE_CURRENT_BINARY_DIR}/sky_panorama_reference.py
               COPYONLY)
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_SKY_REFERENCE_SCRIPT="$<PATH:RELATIVE_PATH,${CMAKE_CURRENT_BINARY_DIR}/sky_panorama_reference.py,${_from}>")
