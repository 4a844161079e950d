# Installs the build into a scratch prefix and checks the installed program
# folder against the list of files the programs open from it:
#   cmake -DBUILD=<build dir> -DLIST=<program_folder.txt> -DPREFIX=<scratch> [-DEXAMPLE=<project folder>]
#         -P check_install.cmake
# Then starts the installed boring program as the data editor does for a
# project without soil data: it must take Default.BAU without a message; and
# the installed solver on a copy of EXAMPLE.
cmake_minimum_required(VERSION 3.22)
foreach(v BUILD LIST PREFIX)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "check_install: ${v} not given")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/Vorna.cmake)
set(folder ${PREFIX}/lib/vorna)
set(failures)
macro(fail text)
  list(APPEND failures "${text}")
endmacro()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "check_install: cmake --install failed: ${err}")
endif()

vorna_read_program_folder_list(${LIST} programs pictures made)
set(expected)
foreach(p ${programs})
  list(APPEND expected ${p})
  execute_process(COMMAND test -x ${folder}/${p} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("program ${p} missing or not executable in ${folder}")
  endif()
  execute_process(COMMAND test -x ${PREFIX}/bin/${p} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("bin/${p} does not start the installed program")
  endif()
endforeach()
foreach(name ${pictures} ${made})
  list(APPEND expected ${name})
  if(NOT EXISTS ${folder}/${name} OR IS_DIRECTORY ${folder}/${name})
    fail("${name} missing in ${folder}")
  endif()
endforeach()
# Nothing in the program folder that the list does not name.
file(GLOB_RECURSE installed RELATIVE ${folder} ${folder}/*)
foreach(name ${installed})
  if(NOT name IN_LIST expected)
    fail("${name} installed but not in ${LIST}")
  endif()
endforeach()
foreach(name ${pictures})
  if(name MATCHES "\\.bmp$" AND EXISTS ${folder}/${name})
    file(READ ${folder}/${name} magic LIMIT 2 HEX)
    if(NOT magic STREQUAL "424d")
      fail("${name} is not a Windows bitmap")
    endif()
  endif()
endforeach()

set(entry ${PREFIX}/share/applications/vornaqe9.desktop)
if(NOT EXISTS ${entry})
  fail("desktop entry missing")
else()
  file(STRINGS ${entry} exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=${folder}/vornaqe9 %f")
    fail("desktop entry starts '${exec}', not the installed launcher")
  endif()
endif()
if(NOT EXISTS ${PREFIX}/share/icons/hicolor/scalable/apps/vornaqe9.svg)
  fail("launcher icon missing")
endif()

# First start of the boring program on a project without soil data, with a
# fresh user: the default soil file is taken, no file is reported missing.
if(EXISTS ${folder}/vornaboringqe9)
  set(work ${PREFIX}/../install-check-work)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work}/home ${work}/project)
  file(WRITE ${work}/script "answer 6\nkey mnuFileExit\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${work}/home XDG_CONFIG_HOME=${work}/home/.config
            --unset=VORNA_SETTINGS_DIR --unset=VORNA_DEFAULTS_DIR QT_QPA_PLATFORM=offscreen
            ASAN_OPTIONS=detect_leaks=0 VORNA_BORING_SCRIPT=${work}/script
            ${PREFIX}/bin/vornaboringqe9 /vorna.exe/FirstTimeDataFile/${work}/project/P.BAU
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
  if(NOT rc EQUAL 0)
    fail("installed boring program ended with ${rc}: ${out}")
  endif()
  if(out MATCHES "غير موجود")
    fail("installed boring program reports a missing file: ${out}")
  endif()
  file(SHA256 ${folder}/Default.BAU want)
  if(EXISTS ${work}/project/P.BAU)
    file(SHA256 ${work}/project/P.BAU got)
  else()
    set(got none)
  endif()
  if(NOT got STREQUAL want)
    fail("the new boring file is not the default soil file: ${out}")
  endif()
  file(REMOVE_RECURSE ${work})
endif()

# The installed solver calculates a copy of an example from the links in bin.
if(EXISTS ${folder}/vornasolverqe9 AND DEFINED EXAMPLE)
  set(work ${PREFIX}/../install-check-solver)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work}/home)
  file(GLOB files ${EXAMPLE}/*)
  file(COPY ${files} DESTINATION ${work}/project)
  file(GLOB project ${work}/project/*.PO1)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${work}/home XDG_CONFIG_HOME=${work}/home/.config
            --unset=VORNA_SETTINGS_DIR --unset=VORNA_DEFAULTS_DIR QT_QPA_PLATFORM=offscreen
            ASAN_OPTIONS=detect_leaks=0 ${PREFIX}/bin/vornasolverqe9 --calculate-all ${project}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 240)
  if(NOT rc EQUAL 0)
    fail("installed solver ended with ${rc} on ${project}: ${out}")
  endif()
  file(REMOVE_RECURSE ${work})
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "check_install:\n  ${text}")
endif()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "check_install: ${folder} holds the programs and files of ${LIST}")
