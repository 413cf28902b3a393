# Run after a test program links: lists its tests and writes the ctest file that runs them, one
# process per suite, so that a suite's tests share the window and the scene they open. A suite
# named in ONE_PER_TEST, or every suite with EVERY_TEST_ALONE, runs each of its tests in a
# process of its own.
# Each process writes gtest's XML report into RESULT_DIR, where tools/test counts the tests run.
#
# Input (-D): TEST_EXECUTABLE, CTEST_FILE, WORKING_DIRECTORY, RESULT_DIR, ONE_PER_TEST and
# PROPERTIES (lists with "|" in place of ";"), EVERY_TEST_ALONE, SHARD_TIMEOUT, TEST_TIMEOUT.
cmake_minimum_required(VERSION 3.16)

string(REPLACE "|" ";" ONE_PER_TEST "${ONE_PER_TEST}")
string(REPLACE "|" ";" PROPERTIES "${PROPERTIES}")

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()

# Bracket arguments keep a name's "/" and "*" as they are.
function(quoted out text)
  set(${out} "[==[${text}]==]" PARENT_SCOPE)
endfunction()

set(script "")
set(property_args "")
foreach(property ${PROPERTIES})
  quoted(q "${property}")
  string(APPEND property_args " ${q}")
endforeach()

# One ctest entry running the tests that filter selects, reporting into its own XML file.
function(add_entry filter timeout)
  string(REGEX REPLACE "[^A-Za-z0-9_.-]" "_" report "${filter}")
  get_filename_component(program "${TEST_EXECUTABLE}" NAME)
  quoted(name "${filter}")
  quoted(exe "${TEST_EXECUTABLE}")
  quoted(filter_arg "--gtest_filter=${filter}")
  quoted(output_arg "--gtest_output=xml:${RESULT_DIR}/${program}.${report}.xml")
  quoted(dir "${WORKING_DIRECTORY}")
  string(APPEND script "add_test(${name} ${exe} ${filter_arg} ${output_arg})\n"
    "set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${dir} TIMEOUT ${timeout}"
    "${property_args})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

# gtest lists "Suite." (perhaps "Prefix/Suite.  # TypeParam = ...") and under it "  Test"
# (perhaps "  Test/param  # GetParam() = ...").
# A printed parameter's brackets, semicolons or backslashes would break the list of lines;
# names have none.
string(REGEX REPLACE "[][;\\]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(suite_tests "")
macro(flush_suite)
  if(suite)
    string(REGEX REPLACE "^.*/" "" bare "${suite}")
    if(EVERY_TEST_ALONE OR bare IN_LIST ONE_PER_TEST OR suite IN_LIST ONE_PER_TEST)
      foreach(test ${suite_tests})
        add_entry("${suite}.${test}" ${TEST_TIMEOUT})
      endforeach()
    else()
      add_entry("${suite}.*" ${SHARD_TIMEOUT})
    endif()
  endif()
endmacro()
foreach(line ${lines})
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(next_suite "${CMAKE_MATCH_1}")
    flush_suite()
    set(suite "${next_suite}")
    set(suite_tests "")
  elseif(line MATCHES "^  ([^ ]+)")
    list(APPEND suite_tests "${CMAKE_MATCH_1}")
  endif()
endforeach()
flush_suite()

file(WRITE "${CTEST_FILE}" "${script}")
