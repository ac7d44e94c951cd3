# Runs PROGRAM (cmake -P, with PROGRAM and FUNCTION set) and passes only when
# the leak checker failed it with exactly one leaked allocation, made through
# FUNCTION. The program's output is printed either way.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
foreach(expected "ERROR: LeakSanitizer: detected memory leaks" " in ${FUNCTION}" "leaked in 1 allocation(s).")
  string(FIND "${output}" "${expected}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "the output lacks \"${expected}\" (exit status ${status})")
  endif()
endforeach()
if(status EQUAL 0)
  message(FATAL_ERROR "the program reported a leak but ended with status 0")
endif()
