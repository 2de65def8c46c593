# Warnings and sanitizers for every target of the build. The test build (test.sh) makes
# every warning an error, so that none comes back.
option(SUMROOM_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra)
if(SUMROOM_WERROR)
  add_compile_options(-Werror)
endif()
if(SUMROOM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # GCC's uninitialised-use analysis misreads the sanitizers' instrumentation (false alarms
  # inside <regex> and <functional> at -O2); the release build keeps the warning.
  add_compile_options(-Wno-maybe-uninitialized)
endif()

# Tools the build uses when the machine has them (tools/install-deps.sh installs none of
# them). Each is found through sumroom_find_optional_tool, which leaves the variable a path
# or empty, never "<var>-NOTFOUND", so that a command it is put in front of still runs.
# A tool named in SUMROOM_HIDE_TOOLS is taken as not installed: the optional-tools check
# (check_optional_tools.cmake) configures the tree so, to see that nothing needs one.
set(SUMROOM_HIDE_TOOLS "" CACHE STRING "Optional tools (ccache, clang) the build takes as not installed")
set_property(GLOBAL PROPERTY SUMROOM_OPTIONAL_TOOLS "")

# sumroom_find_optional_tool(<var> <tool> [<program names>...]): <var> becomes the path of
# the first program found (the names default to <tool>), or empty when none is or <tool>
# is hidden.
function(sumroom_find_optional_tool var tool)
  set(_names ${ARGN})
  if(NOT _names)
    set(_names ${tool})
  endif()
  # The check reads each tool back with its names and where this machine has it, also when
  # it is hidden: a rule that names that path has found it past this function.
  unset(_here)
  find_program(_here NAMES ${_names} NO_CACHE)
  if(NOT _here)
    set(_here "")
  endif()
  list(JOIN _names "," _joined)
  set_property(GLOBAL APPEND PROPERTY SUMROOM_OPTIONAL_TOOLS "${tool}=${_joined}=${_here}")
  if(tool IN_LIST SUMROOM_HIDE_TOOLS)
    # As a machine without it: the cached search finds nothing, and is redone once unhidden.
    set(${var} ${var}-NOTFOUND CACHE FILEPATH "${tool} (hidden by SUMROOM_HIDE_TOOLS)" FORCE)
  else()
    find_program(${var} NAMES ${_names})
  endif()
  if(${var})
    set(${var} ${${var}} PARENT_SCOPE)
  else()
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()

# Compiler cache when the machine has one: several checkouts of the tree build from one cache.
sumroom_find_optional_tool(SUMROOM_CCACHE ccache)
if(SUMROOM_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${SUMROOM_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${SUMROOM_CCACHE})
endif()
