# cmake -DEXECUTABLE=... -DNM=... -DOUT=... -P ModuleExports.cmake
# Writes the windows module's version script: its two entries and every
# symbol the executable exports stay global (the module binds to the
# executable's copy of what both define: the start's state is one), the
# rest of the module's symbols are local to it.
execute_process(COMMAND ${NM} -D --defined-only ${EXECUTABLE}
                OUTPUT_VARIABLE _symbols RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read the symbols of ${EXECUTABLE}")
endif()
string(REGEX MATCHALL "[^ \n]+\n" _lines "${_symbols}")
set(_text "{\n  global:\n    tamselWindowsAfterLauncher;\n    tamselProgramSelector;\n")
foreach(_line ${_lines})
  string(STRIP "${_line}" _name)
  string(REGEX REPLACE "@.*" "" _name "${_name}")
  string(APPEND _text "    ${_name};\n")
endforeach()
string(APPEND _text "  local:\n    *;\n};\n")
file(WRITE ${OUT}.new "${_text}")
# Rewritten only when it changes, so the module is not linked again for nothing.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)
