# Checks that none of the given programs links the standard library's streams or locales, which
# would make up most of what a program weighs: no symbol of std::basic_istream,
# std::basic_ostream, std::basic_streambuf, std::locale or std::ios_base (whose Init object
# every file that includes <iostream> constructs), whether the program defines it or only
# refers to it. The fill's loadEdges must be among the symbols, so that the check cannot pass
# on a program whose symbols the tool does not see.
#
# usage: cmake -D NM=NM -D PROGRAMS=PROGRAM[;PROGRAM...] -P no_streams_test.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable NM PROGRAMS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "no_streams_test.cmake needs -D ${variable}=...")
  endif()
endforeach()

foreach(program ${PROGRAMS})
  execute_process(COMMAND ${NM} -C ${program} OUTPUT_VARIABLE symbols RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${NM} could not list the symbols of ${program}: ${errors}")
    continue()
  endif()
  string(FIND "${symbols}" "Scanfill::loadEdges" own)
  if(own EQUAL -1)
    message(SEND_ERROR "${NM} lists no Scanfill::loadEdges in ${program}")
  endif()
  foreach(name std::basic_istream std::basic_ostream std::basic_streambuf std::locale
               std::ios_base std::__2::basic_istream std::__2::basic_ostream std::__2::locale)
    string(FIND "${symbols}" "${name}" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${symbols}" ${at} 160 found)
      string(REGEX REPLACE "\n.*" "" found "${found}")
      message(SEND_ERROR "${program} links ${name}: ${found}")
    endif()
  endforeach()
endforeach()
