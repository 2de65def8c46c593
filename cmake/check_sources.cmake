# The tree's build rules, checked as a test (cmake -P):
#  - every compiled source belongs to exactly one target (programs and tests link the
#    libraries instead of compiling a library's files again);
#  - no test includes a layer's *_hooks.h: tests reach the layer through platform/testing/;
#  - every name a layer call takes faults under is in the failure-point table, so that
#    seam::FailCall accepts it.
# Arguments: -DOWNERS=<file written by SourceOwners.cmake> -DROOT=<source tree>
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

if(_failed)
  message(FATAL_ERROR "source check failed")
endif()
