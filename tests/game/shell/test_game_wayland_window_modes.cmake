# The game executable over the demo data on weston nested in private X
# servers, through the end-to-end harness: the same set-up as the
# end-to-end tests.
include(${CMAKE_CURRENT_LIST_DIR}/test_game_end_to_end.cmake)
