# kalvera_read_layers(out): the source folders of layers.txt, lowest layer first.
function(kalvera_read_layers out)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/layers.txt)
  file(STRINGS ${CMAKE_SOURCE_DIR}/layers.txt lines REGEX "^[^#]")
  set(folders)
  foreach(line IN LISTS lines)
    string(REPLACE "<" " " line "${line}")
    separate_arguments(names UNIX_COMMAND "${line}")
    list(APPEND folders ${names})
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# kalvera_add_each_subfolder(): every folder below the current one that has a
# CMakeLists.txt, as the outlets and their tests come one folder each.
function(kalvera_add_each_subfolder)
  file(GLOB folders LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder} AND EXISTS ${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
