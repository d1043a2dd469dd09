# The page's own files are served without the comments their sources hold for whoever reads
# them, nor the indentation of their lines: a first visit downloads less. strip_comments(TEXT
# KIND OUT) sets OUT to TEXT without its comments of KIND, "css" /* ... */, "html" <!-- ... -->,
# "js" the lines that hold only a // comment (a script's other comments stay, as do strings that
# look like one), and without the blanks that begin its lines: none of the files holds a string or
# preformatted text that goes on over a line end (index.html's editor gets its text afterwards).

# TEXT without every part from START to the first END after it, both included, and a line end
# right after it.
function(strip_between text start end out)
  string(LENGTH "${end}" endLength)
  set(kept "")
  while(TRUE)
    string(FIND "${text}" "${start}" from)
    if(from EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" 0 ${from} before)
    string(APPEND kept "${before}")
    string(SUBSTRING "${text}" ${from} -1 text)
    string(FIND "${text}" "${end}" to)
    if(to EQUAL -1)
      message(FATAL_ERROR "a comment begun with ${start} is never ended")
    endif()
    math(EXPR to "${to} + ${endLength}")
    string(SUBSTRING "${text}" ${to} -1 text)
    if(text MATCHES "^\n")
      string(SUBSTRING "${text}" 1 -1 text)
    endif()
  endwhile()
  set(${out} "${kept}${text}" PARENT_SCOPE)
endfunction()

function(strip_comments text kind out)
  if(kind STREQUAL "css")
    strip_between("${text}" "/*" "*/" text)
  elseif(kind STREQUAL "html")
    strip_between("${text}" "<!--" "-->" text)
  elseif(kind STREQUAL "js")
    string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" text "\n${text}")
    string(REGEX REPLACE "^\n" "" text "${text}")
  endif()
  string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
