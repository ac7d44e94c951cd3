# A PAM module whose session asks a question, for the session tests that run
# under pam_wrapper (the test program preloads it itself). Its path is given
# relative to the test program (see vek_test_built_files.h).
add_library(vek_test_pam_prompt MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_pam_prompt.c)
set_target_properties(vek_test_pam_prompt PROPERTIES PREFIX "" COMPILE_OPTIONS "-Wall;-Wextra" LINK_OPTIONS "")
target_include_directories(vek_test_pam_prompt PRIVATE ${PAM_INCLUDE_DIR})
target_link_libraries(vek_test_pam_prompt PRIVATE ${PAM_LIBRARY})
add_dependencies(${VEK_TEST_TARGET} vek_test_pam_prompt)
set(_module "$<TARGET_FILE:vek_test_pam_prompt>")
set(_from "$<TARGET_FILE_DIR:${VEK_TEST_TARGET}>")
set_property(SOURCE ${VEK_TEST_SOURCE} APPEND PROPERTY COMPILE_DEFINITIONS
             VEK_TEST_PAM_PROMPT_MODULE="$<PATH:RELATIVE_PATH,${_module},${_from}>")
