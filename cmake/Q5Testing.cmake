# q5_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [SEPARATE suite1 suite2 ...])
# Builds one GoogleTest executable and registers it with CTest as one test. Each executable
# runs all its cases in one process: starting a sanitised Qt process per case costs far more
# than the cases themselves. A failing run prints GoogleTest's own list of failed cases.
# Suites named in SEPARATE (GoogleTest filter patterns) get CTest entries of their own, so that
# slow suites run beside the rest instead of after it.
function(q5_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;SEPARATE" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(rest "*")
  set(negatives "")
  foreach(suite IN LISTS T_SEPARATE)
    string(REGEX REPLACE "[^A-Za-z0-9]" "" entry "${suite}")
    add_test(NAME ${T_NAME}_${entry} COMMAND ${T_NAME} --gtest_brief=1 --gtest_filter=${suite})
    set_tests_properties(${T_NAME}_${entry} PROPERTIES TIMEOUT 600)
    if(negatives)
      string(APPEND negatives ":${suite}")
    else()
      set(negatives "-${suite}")
    endif()
  endforeach()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1 --gtest_filter=${rest}${negatives})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 600)
endfunction()
