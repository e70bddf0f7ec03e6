# q5_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# Builds one GoogleTest executable and registers each of its tests with CTest.
include(GoogleTest)

function(q5_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
