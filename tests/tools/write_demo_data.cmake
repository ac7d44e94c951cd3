# Writes the demo data that the game's and the generator's tests read
# (cmake -P, with PROGRAM and FOLDER set): FOLDER removed, then written anew
# by the generator PROGRAM, whose output is printed. SHADER_CACHE, when set,
# is removed too (the games' shader cache of the run).
file(REMOVE_RECURSE ${FOLDER})
if(SHADER_CACHE)
  # A link in its place goes alone, never what it points to.
  if(IS_SYMLINK ${SHADER_CACHE})
    file(REMOVE ${SHADER_CACHE})
  else()
    file(REMOVE_RECURSE ${SHADER_CACHE})
  endif()
endif()
execute_process(COMMAND ${PROGRAM} ${FOLDER} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${FOLDER} failed (exit status ${status})")
endif()
