# cmake -DMAP=... -DAR=... -DOUT_DIR=... -DARCHIVES=a.a|b.a -P ModuleArchives.cmake
# Copies each of the program's archives into OUT_DIR without the members the
# executable's link took (read from the link map it wrote), for the windows
# module to link: it then binds to the executable's copy of those objects
# instead of carrying a second one.
file(READ ${MAP} _map)
string(REGEX MATCHALL "lib[A-Za-z0-9_.-]+\\.a\\([^()\n]+\\)" _members "${_map}")
list(REMOVE_DUPLICATES _members)
file(MAKE_DIRECTORY ${OUT_DIR})
string(REPLACE "|" ";" _archives "${ARCHIVES}")
foreach(_archive ${_archives})
  get_filename_component(_name ${_archive} NAME)
  set(_taken)
  foreach(_member ${_members})
    if(_member MATCHES "^(.*)\\((.*)\\)$" AND CMAKE_MATCH_1 STREQUAL _name)
      list(APPEND _taken ${CMAKE_MATCH_2})
    endif()
  endforeach()
  set(_copy ${OUT_DIR}/${_name})
  file(COPY_FILE ${_archive} ${_copy}.new)
  if(_taken)
    execute_process(COMMAND ${AR} d ${_copy}.new ${_taken} RESULT_VARIABLE _status ERROR_VARIABLE _error)
    if(NOT _status EQUAL 0)
      message(FATAL_ERROR "${AR} could not take the executable's members out of ${_name}: ${_error}")
    endif()
  endif()
  file(RENAME ${_copy}.new ${_copy})
endforeach()
