# Runs artcheck on ART with EXPECT and fails unless it exits 1 with exactly the lines of REPORT.
execute_process(COMMAND ${COMMAND} ${ART} ${EXPECT} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(READ ${REPORT} want)
if(NOT rc EQUAL 1 OR NOT out STREQUAL want)
  message(FATAL_ERROR "artcheck exited ${rc}; its report:\n${out}\nthe report it must give:\n${want}")
endif()
