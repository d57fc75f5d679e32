# Tests of a test program as CTest entries, one per test suite ("Suite.*", run with that filter), so the
# thousands of quick cases of the lower libraries do not each pay a program start. A suite that can skip
# (its source calls GTEST_SKIP or uses the window fixture) keeps one entry per case, so a skipped case is
# reported as skipped and a suite's failure is never taken for a skip.
#
# At configure time: qm_suite_tests(target SOURCES...) registers the program.
# At test time (ctest): this file is run as a script by the program's include file and writes the entries.

if(NOT CMAKE_SCRIPT_MODE_FILE AND NOT QM_SUITE_EXE)
  set(QM_SUITE_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
  function(qm_suite_tests target)
    set(case_suites)
    foreach(src ${ARGN})
      file(STRINGS ${src} skips REGEX "GTEST_SKIP|GlUiWorld\\.h")
      if(skips)
        file(STRINGS ${src} heads REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
        foreach(h ${heads})
          string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+).*" "\\1" suite "${h}")
          list(APPEND case_suites ${suite})
        endforeach()
      endif()
    endforeach()
    list(REMOVE_DUPLICATES case_suites)
    set(exe $<TARGET_FILE:${target}>)
    set(dir ${CMAKE_CURRENT_BINARY_DIR})
    set(out ${dir}/${target}_suites.cmake)
    file(GENERATE OUTPUT ${dir}/${target}_suites_include.cmake CONTENT
"if(NOT EXISTS \"${exe}\")
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
else()
  if(NOT EXISTS \"${out}\" OR NOT \"${out}\" IS_NEWER_THAN \"${exe}\" OR
     NOT \"${out}\" IS_NEWER_THAN \"${QM_SUITE_TESTS_SCRIPT}\")
    set(QM_SUITE_EXE \"${exe}\")
    set(QM_SUITE_DIR \"${dir}\")
    set(QM_SUITE_OUT \"${out}\")
    set(QM_SUITE_CASE_SUITES \"${case_suites}\")
    include(\"${QM_SUITE_TESTS_SCRIPT}\")
  endif()
  include(\"${out}\")
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${dir}/${target}_suites_include.cmake)
  endfunction()
  return()
endif()

# Test time: list the program's tests and write their entries.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
execute_process(COMMAND "${QM_SUITE_EXE}" --gtest_list_tests WORKING_DIRECTORY "${QM_SUITE_DIR}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_error RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot list the tests of ${QM_SUITE_EXE} (${rc}): ${listing_error}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(entries "")
set(suite "")
foreach(line IN LISTS lines)
  # Comments name a parameter or a type: "  Case/0  # GetParam() = 3".
  string(REGEX REPLACE " +#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^.*/" "" base "${suite}")
    if(base IN_LIST QM_SUITE_CASE_SUITES)
      set(per_case TRUE)
    else()
      set(per_case FALSE)
      string(APPEND entries
             "add_test([==[${suite}.*]==] \"${QM_SUITE_EXE}\" [==[--gtest_filter=${suite}.*]==])\n"
             "set_tests_properties([==[${suite}.*]==] PROPERTIES WORKING_DIRECTORY \"${QM_SUITE_DIR}\" TIMEOUT 300)\n")
    endif()
  elseif(line MATCHES "^  ([^ ]+)$" AND suite AND per_case)
    set(name "${suite}.${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_1 MATCHES "^DISABLED_" OR suite MATCHES "(^|/)DISABLED_")
      string(APPEND entries "add_test([==[${name}]==] \"${QM_SUITE_EXE}\" [==[--gtest_filter=${name}]==])\n"
             "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
    else()
      string(APPEND entries
             "add_test([==[${name}]==] \"${QM_SUITE_EXE}\" [==[--gtest_filter=${name}]==])\n"
             "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY \"${QM_SUITE_DIR}\" "
             "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] TIMEOUT 120)\n")
    endif()
  endif()
endforeach()
file(WRITE "${QM_SUITE_OUT}" "${entries}")
cmake_policy(POP)
