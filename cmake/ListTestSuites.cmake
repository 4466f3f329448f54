# Script mode, run after a test program is built (see TestSuites.cmake): asks PROGRAM for
# its tests and writes the ctest tests to OUTPUT. PREFIX, LABEL and EACH_TEST as there.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# A ctest argument in brackets that cannot occur in a test name.
function(bracket out text)
  set(${out} "[==[${text}]==]" PARENT_SCOPE)
endfunction()

set(script "")
set(suite "")
set(written 0)
macro(add_one name filter cost)
  bracket(quoted_name "${PREFIX}${name}")
  bracket(quoted_filter "--gtest_filter=${filter}")
  bracket(quoted_program "${PROGRAM}")
  bracket(quoted_label "${LABEL}")
  string(APPEND script "add_test(${quoted_name} ${quoted_program} ${quoted_filter})\n"
    "set_tests_properties(${quoted_name} PROPERTIES LABELS ${quoted_label} "
    "ENVIRONMENT QT_QPA_PLATFORM=offscreen COST ${cost})\n")
  math(EXPR written "${written} + 1")
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # "Suite.  # TypeParam = ..." and "  Test  # GetParam() = ..." lose their comments.
  string(REGEX REPLACE " +#.*" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT EACH_TEST)
      add_one("${suite}" "${suite}.*" 0)
    endif()
  elseif(line MATCHES "^  ([^ ]+)$" AND EACH_TEST)
    add_one("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" 100)
  endif()
endforeach()
if(written EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no tests")
endif()
file(WRITE "${OUTPUT}" "${script}")
