# Warnings and sanitizers for every target of the build.
add_compile_options(-Wall -Wextra)
if(SUMROOM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Compiler cache when the machine has one: several checkouts of the tree build from one cache.
find_program(SUMROOM_CCACHE ccache)
if(SUMROOM_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${SUMROOM_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${SUMROOM_CCACHE})
endif()
