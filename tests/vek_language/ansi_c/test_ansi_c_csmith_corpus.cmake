# The corpus is preprocessed against the test headers beside this file.
set_source_files_properties(${VEK_TEST_SOURCE} PROPERTIES COMPILE_DEFINITIONS
                            VEK_TEST_CSMITH_HEADERS="${CMAKE_CURRENT_LIST_DIR}/csmith_headers")
