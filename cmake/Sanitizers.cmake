if(COINPUSHER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds one GoogleTest binary built from every .cpp in a tests/ folder.
function(coinpusher_add_test_folder name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock project_warnings)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  include(GoogleTest)
  # A folder may ask for more time per test (COINPUSHER_TEST_TIMEOUT_<name>, in seconds).
  set(timeout 300)
  if(DEFINED COINPUSHER_TEST_TIMEOUT_${name})
    set(timeout ${COINPUSHER_TEST_TIMEOUT_${name}})
  endif()
  # Mesa's software rasteriser renders on worker threads that are still alive when the leak checker
  # stops the process at exit, and the checker then sometimes crashes: tests render on their own thread.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout} ENVIRONMENT LP_NUM_THREADS=0)
endfunction()
