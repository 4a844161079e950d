# vorna_module(<target> DIR <dir> [DEPS <libs...>])
#   A library from every .cpp file in <dir> (relative to the calling folder):
#   static, or shared with VORNA_SHARED_MODULES (the test build, whose few
#   hundred programs would otherwise each hold a copy of every library).
#   Does nothing while <dir> holds no source yet or a dependency target is missing,
#   so folders can grow module by module.
function(vorna_module target)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  foreach(d ${M_DEPS})
    if(NOT TARGET ${d})
      message(STATUS "${target}: skipped until ${d} exists")
      return()
    endif()
  endforeach()
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/*.h)
  if(VORNA_SHARED_MODULES)
    add_library(${target} SHARED ${srcs} ${hdrs})
  else()
    add_library(${target} STATIC ${srcs} ${hdrs})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS})
endfunction()

# vorna_deliverable(<target> MODULES <targets...>)
#   The deliverable as one library over the modules that exist so far.
function(vorna_deliverable target)
  cmake_parse_arguments(D "" "" "MODULES" ${ARGN})
  add_library(${target} INTERFACE)
  foreach(m ${D_MODULES})
    if(TARGET ${m})
      target_link_libraries(${target} INTERFACE ${m})
    endif()
  endforeach()
endfunction()

# vorna_test(<name> SOURCES <files...> DEPS <libs...>)
#   One GoogleTest executable; tests run with the offscreen Qt platform, their
#   settings in the build folder and the fixtures folder of the calling folder
#   in VORNA_FIXTURES. Listing a program's tests after its link may wait long
#   on a loaded machine (a program loads some fifty shared libraries).
function(vorna_test name)
  if(NOT VORNA_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  foreach(d ${T_DEPS})
    if(NOT TARGET ${d})
      return()
    endif()
  endforeach()
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/test_environment.cpp)
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    VORNA_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures"
    VORNA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VORNA_TEST_CONFIG="${CMAKE_BINARY_DIR}/test-config")
  gtest_discover_tests(${name}
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp"
    DISCOVERY_TIMEOUT 300)
endfunction()

# vorna_tests_glob(<prefix> DIR <dir> [PATTERN <stem prefix>] DEPS <libs...>)
#   One test executable per <dir>/<stem prefix>*_test.cpp file, named <prefix>_<file stem>.
#   Skipped while a dependency target does not exist yet.
function(vorna_tests_glob prefix)
  cmake_parse_arguments(G "" "DIR;PATTERN" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${G_DIR}/${G_PATTERN}*_test.cpp)
  foreach(t ${tests})
    get_filename_component(stem ${t} NAME_WE)
    vorna_test(${prefix}_${stem} SOURCES ${t} DEPS ${G_DEPS})
  endforeach()
endfunction()

# vorna_read_program_folder_list(<file> <programs var> <pictures var> <made var>)
#   The files of the program folder by kind, from the list kept in resources/.
function(vorna_read_program_folder_list file programs_var pictures_var made_var)
  file(STRINGS ${file} lines REGEX "^[a-z]+ ")
  set(programs)
  set(pictures)
  set(made)
  foreach(line ${lines})
    string(REGEX REPLACE "^([a-z]+) +(.*)$" "\\1" kind "${line}")
    string(REGEX REPLACE "^([a-z]+) +(.*)$" "\\2" name "${line}")
    if(kind STREQUAL "program")
      list(APPEND programs ${name})
    elseif(kind STREQUAL "picture")
      list(APPEND pictures ${name})
    elseif(kind STREQUAL "made")
      list(APPEND made ${name})
    else()
      message(FATAL_ERROR "${file}: unknown kind '${kind}'")
    endif()
  endforeach()
  set(${programs_var} ${programs} PARENT_SCOPE)
  set(${pictures_var} ${pictures} PARENT_SCOPE)
  set(${made_var} ${made} PARENT_SCOPE)
endfunction()
