# The csmith corpus is preprocessed against the parser tests' headers.
set_source_files_properties(${VEK_TEST_SOURCE} PROPERTIES COMPILE_DEFINITIONS
                            VEK_TEST_CSMITH_HEADERS="${CMAKE_CURRENT_LIST_DIR}/../ansi_c/csmith_headers")
