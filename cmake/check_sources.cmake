# The tree's build rules, checked as a test (cmake -P):
#  - every compiled source belongs to exactly one target (programs and tests link the
#    libraries instead of compiling a library's files again);
#  - no test includes a layer's *_hooks.h or calls its hooks: tests reach the layer
#    through platform/testing/;
#  - every name a layer call takes faults under is in the failure-point table, so that
#    seam::FailCall accepts it;
#  - the tutor's run globals are defined in their subsystem's globals file (or a pending_*
#    stand-in file) and each is set by that file's Reset function, so none can keep a
#    value from one run or test into the next.
# Arguments: -DOWNERS=<file written by SourceOwners.cmake> -DROOT=<source tree>
cmake_minimum_required(VERSION 3.25)
set(_failed FALSE)

file(STRINGS ${OWNERS} _lines)
set(_seen "")
foreach(line ${_lines})
  string(REPLACE "\t" ";" _pair "${line}")
  list(GET _pair 0 _src)
  list(GET _pair 1 _target)
  string(MAKE_C_IDENTIFIER "${_src}" _key)
  if(DEFINED _owner_${_key})
    message(SEND_ERROR "${_src} is compiled by two targets: ${_owner_${_key}} and ${_target}")
    set(_failed TRUE)
  else()
    set(_owner_${_key} ${_target})
  endif()
endforeach()

file(GLOB_RECURSE _tests ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h)
foreach(file ${_tests})
  file(STRINGS ${file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*_hooks\\.h[\">]")
  foreach(inc ${_includes})
    message(SEND_ERROR "${file} includes a layer's hooks header (use platform/testing/): ${inc}")
    set(_failed TRUE)
  endforeach()
  file(STRINGS ${file} _uses REGEX "hooks::")
  foreach(use ${_uses})
    message(SEND_ERROR "${file} calls a layer's hooks (use platform/testing/): ${use}")
    set(_failed TRUE)
  endforeach()
endforeach()

file(READ ${ROOT}/platform/win32/failure_points.cpp _table)
file(GLOB_RECURSE _layer ${ROOT}/platform/*.cpp)
foreach(file ${_layer})
  file(STRINGS ${file} _calls REGEX "Fault\\(\"[^\"]+\"")
  foreach(call ${_calls})
    string(REGEX MATCHALL "Fault\\(\"[^\"]+\"" _names "${call}")
    foreach(name ${_names})
      string(REGEX REPLACE "^Fault\\(\"([^\"]+)\"$" "\\1" name "${name}")
      string(FIND "${_table}" "\"${name}\"" _at)
      if(_at EQUAL -1)
        message(SEND_ERROR "${file}: failure point \"${name}\" is missing from platform/win32/failure_points.cpp")
        set(_failed TRUE)
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE _tutor ${ROOT}/sumroom/*.cpp)
# A definition at file scope: one or more type words, the name, array bounds, a first value
# (";" is read as "@", since CMake lists split at ";"). File-local (static) state is the
# module's own, a constant table is no state, and a reference is a second name of another
# global: none of them is counted.
set(_definition "\n([A-Za-z_][A-Za-z0-9_:<>]*[ \t*&(]+)+[*&]*(g_[A-Za-z0-9_]+)[])[A-Za-z0-9_ ]*(=[^@]*)?@")
foreach(file ${_tutor})
  file(READ ${file} _text)
  string(REPLACE ";" "@" _text "\n${_text}")
  string(REGEX MATCHALL "${_definition}" _lines "${_text}")
  list(FILTER _lines EXCLUDE REGEX "^\n(static |constexpr |const [^@]*=|[^@]*&[ \t]*g_)")
  if(NOT _lines)
    continue()
  endif()
  get_filename_component(_name ${file} NAME)
  if(NOT _name MATCHES "_globals\\.cpp$" AND NOT _name MATCHES "^pending_")
    message(SEND_ERROR "${file} defines run globals outside its subsystem's globals file: ${_lines}")
    set(_failed TRUE)
    continue()
  endif()
  string(FIND "${_text}" "Globals() {" _at)
  string(SUBSTRING "${_text}" ${_at} -1 _reset)
  foreach(line ${_lines})
    string(REGEX MATCH "${_definition}" _m "${line}")
    string(FIND "${_reset}" "${CMAKE_MATCH_2}" _at)
    if(_at EQUAL -1)
      message(SEND_ERROR "${file}: ${CMAKE_MATCH_2} is not set by the file's Reset function")
      set(_failed TRUE)
    endif()
  endforeach()
endforeach()

if(_failed)
  message(FATAL_ERROR "source check failed")
endif()
