# Runs scanfill-trace on one of tests/data/NAME.txt, as its data.txt in a directory of its own,
# and compares its output with NAME.calls, the call log worked out from the rules, and its
# standard error with NAME.stderr (empty if absent): what tests/golden_test.cpp checks, for a
# build whose test programs cannot start other programs.
#
# usage: cmake [-D EMULATOR=PROGRAM] -D TRACE=SCANFILL_TRACE -D DATA_DIR=DIR -D CASE=NAME
#              -D WORK_DIR=DIR -P golden_test.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable TRACE DATA_DIR CASE WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "golden_test.cmake needs -D ${variable}=...")
  endif()
endforeach()

set(calls ${DATA_DIR}/${CASE}.calls)
set(errors ${DATA_DIR}/${CASE}.stderr)
if(NOT EXISTS ${calls})
  message(FATAL_ERROR "no call log ${calls}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY_FILE ${DATA_DIR}/${CASE}.txt ${WORK_DIR}/data.txt)

execute_process(COMMAND ${EMULATOR} ${TRACE} WORKING_DIRECTORY ${WORK_DIR}
                OUTPUT_VARIABLE output ERROR_VARIABLE errorOutput RESULT_VARIABLE status)
file(READ ${calls} expected)
set(expectedErrors "")
if(EXISTS ${errors})
  file(READ ${errors} expectedErrors)
endif()

if(NOT status EQUAL 0)
  message(SEND_ERROR "scanfill-trace exited with ${status}")
endif()
# The texts are compared whole; a difference is shown as the first line where they part.
function(compare what actual wanted)
  if(actual STREQUAL wanted)
    return()
  endif()
  string(REPLACE "\n" ";" actualLines "${actual}")
  string(REPLACE "\n" ";" wantedLines "${wanted}")
  list(LENGTH actualLines actualCount)
  list(LENGTH wantedLines wantedCount)
  set(line 0)
  while(line LESS actualCount AND line LESS wantedCount)
    list(GET actualLines ${line} a)
    list(GET wantedLines ${line} w)
    if(NOT a STREQUAL w)
      break()
    endif()
    math(EXPR line "${line} + 1")
  endwhile()
  math(EXPR shown "${line} + 1")
  set(a "(nothing)")
  set(w "(nothing)")
  if(line LESS actualCount)
    list(GET actualLines ${line} a)
  endif()
  if(line LESS wantedCount)
    list(GET wantedLines ${line} w)
  endif()
  message(SEND_ERROR "${what} differs from line ${shown} on (${actualCount} lines, "
                     "${wantedCount} expected):\n  got:      ${a}\n  expected: ${w}")
endfunction()
compare("the calls of ${CASE}" "${output}" "${expected}")
compare("the standard error of ${CASE}" "${errorOutput}" "${expectedErrors}")
file(REMOVE_RECURSE ${WORK_DIR})
