# Runs EXE --calculate-all PROJECT; passes when it exits non-zero and its
# standard error matches EXPECT.
execute_process(COMMAND ${EXE} --calculate-all ${PROJECT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 50)
message(STATUS "exit ${rc}\n${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "expected a non-zero exit code")
endif()
if(NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the program did not exit normally: ${rc}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "standard error does not match '${EXPECT}'")
endif()
