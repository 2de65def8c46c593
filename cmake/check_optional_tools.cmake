# The build stands without the tools tools/install-deps.sh does not install, checked as a
# test (cmake -P), also on a machine that has them:
#  - every find_program in the tree's CMake files goes through sumroom_find_optional_tool
#    (cmake/Options.cmake), or is REQUIRED, so that SUMROOM_HIDE_TOOLS can hide each one;
#  - the tree is configured in scratch folders with each optional tool hidden, and with all
#    of them hidden; no generated build rule or test command may then hold "NOTFOUND" (a
#    missing program put into a command) or name a hidden tool (a target that needs it).
# Arguments: -DROOT=<source tree> -DTOOLS=<file of "<tool>=<name>,<name>...=<path here>"
# lines, written by the configure> -DWORK=<scratch folder> -DGENERATOR= -DC_COMPILER=
# -DCXX_COMPILER=
cmake_minimum_required(VERSION 3.25)
set(_failed FALSE)

# The tree's CMake files, outside build trees and hidden folders.
set(_cmake_files ${ROOT}/CMakeLists.txt)
file(GLOB _top LIST_DIRECTORIES true ${ROOT}/*)
foreach(dir ${_top})
  get_filename_component(_name ${dir} NAME)
  if(NOT IS_DIRECTORY ${dir} OR _name MATCHES "^(\\.|build)" OR EXISTS ${dir}/CMakeCache.txt)
    continue()
  endif()
  file(GLOB_RECURSE _found ${dir}/CMakeLists.txt ${dir}/*.cmake)
  list(APPEND _cmake_files ${_found})
endforeach()
foreach(file ${_cmake_files})
  file(READ ${file} _text)
  # The helper's own search is the one allowed; comments are no calls.
  string(REGEX REPLACE "function\\(sumroom_find_optional_tool.*endfunction\\(\\)" "" _text "${_text}")
  string(REGEX REPLACE "#[^\n]*" "" _text "${_text}")
  string(REGEX MATCHALL "find_program[ \t]*\\([^)]*\\)" _calls "${_text}")
  foreach(call ${_calls})
    if(NOT call MATCHES "[ \t\n]REQUIRED[ \t\n)]")
      string(REGEX REPLACE "[ \t\n]+" " " call "${call}")
      message(SEND_ERROR "${file}: ${call} finds an optional tool past sumroom_find_optional_tool (cmake/Options.cmake), so SUMROOM_HIDE_TOOLS cannot hide it")
      set(_failed TRUE)
    endif()
  endforeach()
endforeach()

# The optional tools, with the program names each is found by and, where this machine has
# one, its path.
file(STRINGS ${TOOLS} _entries)
list(REMOVE_DUPLICATES _entries)
set(_tools "")
foreach(entry ${_entries})
  string(REGEX MATCH "^([^=]+)=([^=]*)=(.*)$" _m "${entry}")
  set(_tool ${CMAKE_MATCH_1})
  string(REPLACE "," ";" _names_${_tool} "${CMAKE_MATCH_2}")
  set(_path_${_tool} "${CMAKE_MATCH_3}")
  list(APPEND _tools ${_tool})
endforeach()
list(REMOVE_DUPLICATES _tools)

# Each tool alone, then all of them.
set(_sets ${_tools})
list(LENGTH _tools _count)
if(_count GREATER 1)
  list(JOIN _tools "," _all)
  list(APPEND _sets ${_all})
endif()

set(_run 0)
foreach(set ${_sets})
  math(EXPR _run "${_run} + 1")
  string(REPLACE "," ";" _hidden "${set}")
  # Numbered, so that no tool's name is in the paths the rules hold.
  set(_dir ${WORK}/${_run})
  file(REMOVE_RECURSE ${_dir})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_C_COMPILER_LAUNCHER --unset=CMAKE_CXX_COMPILER_LAUNCHER
            ${CMAKE_COMMAND} -S ${ROOT} -B ${_dir} -G ${GENERATOR}
            -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DSUMROOM_TESTS=ON
            "-DSUMROOM_HIDE_TOOLS=${_hidden}"
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _rc EQUAL 0)
    message(SEND_ERROR "the tree does not configure with ${set} hidden:\n${_out}")
    set(_failed TRUE)
    continue()
  endif()
  file(GLOB_RECURSE _rules ${_dir}/Makefile ${_dir}/Makefile2 ${_dir}/*.make ${_dir}/link.txt ${_dir}/build.ninja
       ${_dir}/rules.ninja ${_dir}/CTestTestfile.cmake)
  foreach(file ${_rules})
    file(READ ${file} _text)
    # Paths of the trees are no tool's name, whatever their folders are called.
    string(REPLACE "${_dir}" "<build>" _text "${_text}")
    string(REPLACE "${ROOT}" "<source>" _text "${_text}")
    string(REGEX MATCH "[^\n]*NOTFOUND[^\n]*" _line "${_text}")
    if(_line)
      message(SEND_ERROR "with ${set} hidden, ${file} runs a program that was not found:\n  ${_line}")
      set(_failed TRUE)
    endif()
    foreach(tool ${_hidden})
      set(_words ${_names_${tool}})
      if(_path_${tool})
        list(APPEND _words ${_path_${tool}})
      endif()
      foreach(word ${_words})
        string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" _esc "${word}")
        string(REGEX MATCH "[^\n]*[ \t\n\"'/=]${_esc}[ \t\n\"'][^\n]*" _line "\n${_text}\n")
        if(_line)
          string(STRIP "${_line}" _line)
          message(SEND_ERROR "with ${set} hidden, ${file} still runs ${tool} (${word}):\n  ${_line}")
          set(_failed TRUE)
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
  file(REMOVE_RECURSE ${_dir})
endforeach()

if(_failed)
  message(FATAL_ERROR "optional tools check failed")
endif()
