# A PAM module whose session asks a question, for the session tests that run
# under pam_wrapper (the test binary preloads it itself). Its path is given
# relative to the test binary (see vek_test_built_files.h).
add_library(vek_test_pam_prompt MODULE ${CMAKE_CURRENT_LIST_DIR}/fixtures/vek_test_pam_prompt.c)
set_target_properties(vek_test_pam_prompt PROPERTIES PREFIX "" COMPILE_OPTIONS "-Wall;-Wextra" LINK_OPTIONS "")
target_include_directories(vek_test_pam_prompt PRIVATE ${PAM_INCLUDE_DIR})
target_link_libraries(vek_test_pam_prompt PRIVATE ${PAM_LIBRARY})
add_dependencies(vek_common_test_user_authentication vek_test_pam_prompt)
set(_module "$<TARGET_FILE:vek_test_pam_prompt>")
set(_from "$<TARGET_FILE_DIR:vek_common_test_user_authentication>")
target_compile_definitions(vek_common_test_user_authentication PRIVATE
                           VEK_TEST_PAM_PROMPT_MODULE="$<PATH:RELATIVE_PATH,${_module},${_from}>")
