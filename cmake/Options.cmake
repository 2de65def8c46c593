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

# Compiler cache when the machine has one: several checkouts of the tree build from one cache.
find_program(SUMROOM_CCACHE ccache)
if(SUMROOM_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${SUMROOM_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${SUMROOM_CCACHE})
endif()
