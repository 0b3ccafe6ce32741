# cmake -DEXECUTABLE=... -DNM=... -DOUT=... -DENTRIES=a|b [-DOBJECTS=x.o|y.o] -P ModuleExports.cmake
# Writes a module's version script: its entries and every symbol the
# executable exports stay global (the module binds to the executable's copy
# of what both define: the start's state is one), and so does every symbol
# the objects (the media module's) take from outside them, so that module
# binds to this one's copy; the rest of the module's symbols are local to it.
execute_process(COMMAND ${NM} -D --defined-only ${EXECUTABLE}
                OUTPUT_VARIABLE _symbols RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read the symbols of ${EXECUTABLE}")
endif()
string(REGEX MATCHALL "[^ \n]+\n" _lines "${_symbols}")
string(REPLACE "|" ";" _entries "${ENTRIES}")
set(_text "{\n  global:\n")
foreach(_entry ${_entries})
  string(APPEND _text "    ${_entry};\n")
endforeach()
foreach(_line ${_lines})
  string(STRIP "${_line}" _name)
  string(REGEX REPLACE "@.*" "" _name "${_name}")
  string(APPEND _text "    ${_name};\n")
endforeach()
if(OBJECTS)
  string(REPLACE "|" ";" _objects "${OBJECTS}")
  execute_process(COMMAND ${NM} --undefined-only ${_objects}
                  OUTPUT_VARIABLE _taken RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read the objects ${OBJECTS}")
  endif()
  string(REGEX MATCHALL " U [^ \n]+" _undefined "${_taken}")
  list(TRANSFORM _undefined REPLACE "^ U " "")
  list(REMOVE_DUPLICATES _undefined)
  foreach(_name ${_undefined})
    string(APPEND _text "    ${_name};\n")
  endforeach()
endif()
string(APPEND _text "  local:\n    *;\n};\n")
file(WRITE ${OUT}.new "${_text}")
# Rewritten only when it changes, so the module is not linked again for nothing.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)
