# Runs EXE --help with no display and no platform plugin named; passes when it
# exits 0 and prints the batch usage.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        ${EXE} --help
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 50)
message(STATUS "exit ${rc}\n${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "expected exit 0, got ${rc}")
endif()
if(NOT out MATCHES "--calculate-all PROJECT.PO1")
  message(FATAL_ERROR "the usage is not printed")
endif()
