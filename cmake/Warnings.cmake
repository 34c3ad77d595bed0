# Project code builds clean with these warnings; third-party headers are system includes.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# GCC 12's optimiser reports -Wrestrict, -Warray-bounds and -Wstringop-overread inside libstdc++'s own
# std::string, std::copy and std::vector::insert code at -O2 (false positives fixed in GCC 13, among them
# bugs 105329 and 105651). They name no line of ours, so optimised GCC 12 builds leave those three out;
# Debug builds, which CI runs under the sanitizers, keep them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(project_warnings INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict -Wno-array-bounds -Wno-stringop-overread>)
endif()
