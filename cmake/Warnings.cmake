# Project code builds clean with these warnings; third-party headers are system includes.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
