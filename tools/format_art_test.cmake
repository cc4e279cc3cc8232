# tools/format_art.py on its fixtures (tests/art/format): it writes unformatted.json as exactly
# formatted.json, --check tells the two apart, and a file whose comment would move is refused and
# left as it was.
function(run expect_rc)
  execute_process(COMMAND ${PYTHON} ${FORMATTER} ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL expect_rc)
    string(REPLACE ";" " " args "${ARGN}")
    message(FATAL_ERROR "format_art.py ${args} exited ${rc}, not ${expect_rc}:\n${err}")
  endif()
endfunction()

file(COPY ${FIXTURES}/unformatted.json ${FIXTURES}/moved.json DESTINATION ${WORK})
run(1 --check ${WORK}/unformatted.json)
run(0 --check ${FIXTURES}/formatted.json)
run(0 ${WORK}/unformatted.json)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/unformatted.json
                        ${FIXTURES}/formatted.json RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "format_art.py wrote ${WORK}/unformatted.json, not formatted.json")
endif()
run(1 ${WORK}/moved.json)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/moved.json ${FIXTURES}/moved.json
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "format_art.py changed moved.json, which it refused")
endif()
