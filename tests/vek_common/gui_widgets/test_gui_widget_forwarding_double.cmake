# Its recording implementations take as long to compile as a whole batch:
# compiled alone, beside the other half and the area's batch.
set_source_files_properties(${VEK_TEST_SOURCE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
