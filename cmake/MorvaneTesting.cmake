include(GoogleTest)

# morvane_add_gtest(<name> SOURCES ... LIBS ... [QT] [SERIAL])
# QT: the test runs with a QApplication on the offscreen platform.
# SERIAL: each test runs alone, for tests that measure real time.
function(morvane_add_gtest name)
  cmake_parse_arguments(ARG "QT;SERIAL" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  # Parametrised cases carry names of their own: no printed values in the
  # test names.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      RUN_SERIAL ${ARG_SERIAL})
endfunction()
