# libFuzzer builds: everything is compiled with coverage for the fuzzer plus AddressSanitizer and
# UndefinedBehaviorSanitizer; the fuzz targets add libFuzzer's main when they link. Clang only.
option(COINPUSHER_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)
if(COINPUSHER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "COINPUSHER_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # clang 14 cannot compile coroutines with the function-type check and fuzzer coverage together,
  # so that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
