# Registers a GoogleTest program with ctest: one ctest test per test suite, so that a suite
# of many short tests starts its program once (starting a window test's program costs more
# than most of its tests). With EACH_TEST every test is a ctest test of its own, for long
# tests that should spread over the cores; those are given a cost so that they start first.
#
# The tests are listed by the program itself after it is built, as gtest_discover_tests
# does; ctest -R matches "<prefix><suite>" (and "<prefix><suite>.<test>" with EACH_TEST).
set(ORVO_LIST_TEST_SUITES ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

function(orvo_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EACH_TEST" "PREFIX;LABEL" "")
  set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D OUTPUT=${listed}
        -D PREFIX=${arg_PREFIX} -D LABEL=${arg_LABEL} -D EACH_TEST=${arg_EACH_TEST}
        -P ${ORVO_LIST_TEST_SUITES}
    BYPRODUCTS ${listed}
    VERBATIM)
  file(WRITE ${include_file} "if(EXISTS \"${listed}\")\n  include(\"${listed}\")\nelse()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
