# Test suites of the Windows builds: GoogleTest built from the machine's
# sources with the cross compiler, each suite run under Wine.
set(GRUMBOX_GOOGLETEST_SOURCE /usr/src/googletest
    CACHE PATH "GoogleTest sources, built with the Windows cross compiler")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# Defines GTest::gtest, GTest::gtest_main, GTest::gmock and GTest::gmock_main,
# the names that find_package(GTest) gives on Linux.
add_subdirectory("${GRUMBOX_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

# Listing and running the cases one by one would start Wine once per case: on
# Windows a suite is one CTest test that runs all its cases in one program.
# add_test runs a program target through CMAKE_CROSSCOMPILING_EMULATOR. The
# suite's PROPERTIES (labels, environment) apply to that one test.
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 suite ""
    "WORKING_DIRECTORY;TEST_PREFIX;TEST_SUFFIX;TEST_LIST;DISCOVERY_TIMEOUT;DISCOVERY_MODE;XML_OUTPUT_DIR"
    "EXTRA_ARGS;PROPERTIES")
  if(NOT suite_WORKING_DIRECTORY)
    set(suite_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  add_test(NAME ${target} COMMAND ${target} ${suite_EXTRA_ARGS}
           WORKING_DIRECTORY "${suite_WORKING_DIRECTORY}")
  set_tests_properties(${target} PROPERTIES TIMEOUT 900 ${suite_PROPERTIES})
endfunction()
