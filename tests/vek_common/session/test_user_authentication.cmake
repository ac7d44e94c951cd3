# A PAM module whose session asks a question, for the session tests that run
# under pam_wrapper (the test binary preloads it itself).
add_library(vek_test_pam_prompt MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_pam_prompt.c)
set_target_properties(vek_test_pam_prompt PROPERTIES PREFIX "" COMPILE_OPTIONS "-Wall;-Wextra" LINK_OPTIONS "")
target_include_directories(vek_test_pam_prompt PRIVATE ${PAM_INCLUDE_DIR})
target_link_libraries(vek_test_pam_prompt PRIVATE ${PAM_LIBRARY})
add_dependencies(vek_common_test_user_authentication vek_test_pam_prompt)
target_compile_definitions(vek_common_test_user_authentication
                           PRIVATE VEK_TEST_PAM_PROMPT_MODULE="$<TARGET_FILE:vek_test_pam_prompt>")
