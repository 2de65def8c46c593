# A folder either brings its own CMakeLists.txt or has its sources globbed into a target,
# so that new files in a folder need no edit of a shared list.
function(sumroom_add_folder target folder)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  else()
    file(GLOB _srcs CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.c)
    if(_srcs)
      target_sources(${target} PRIVATE ${_srcs})
    endif()
  endif()
endfunction()
