# Compiler flags shared by every engine target (applied through engine_target_defaults).

set(ENGINE_SANITIZER_FLAGS "")
if(ENGINE_SANITIZE)
  list(APPEND ENGINE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer)
endif()

# ThreadSanitizer: a separate build tree for the tests of code that runs on
# worker threads (it cannot be combined with AddressSanitizer).
if(ENGINE_TSAN)
  if(ENGINE_SANITIZE OR ENGINE_FUZZ)
    message(FATAL_ERROR "ENGINE_TSAN builds alone, without ENGINE_SANITIZE or ENGINE_FUZZ")
  endif()
  list(APPEND ENGINE_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()

set(ENGINE_FUZZ_INSTRUMENT "")
if(ENGINE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ENGINE_FUZZ needs clang (libFuzzer)")
  endif()
  set(ENGINE_FUZZ_INSTRUMENT -fsanitize=fuzzer-no-link)
endif()

# Sanitizers go on every binary of the build so tests, libraries and fuzzers match.
if(ENGINE_SANITIZER_FLAGS)
  add_compile_options(${ENGINE_SANITIZER_FLAGS})
  add_link_options(${ENGINE_SANITIZER_FLAGS})
endif()

function(engine_target_defaults target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
endfunction()

# One static library per engine module: every .cpp below the source folder is part of it.
# With fuzzing on, the libraries (the code the fuzz targets reach) carry the
# fuzzer's coverage instrumentation; tests, tools and benchmarks do not need it.
function(engine_add_library target source_dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.cpp ${source_dir}/*.c)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${ENGINE_ROOT}/SDK/Inc>
                                         PRIVATE ${source_dir})
  target_compile_features(${target} PUBLIC cxx_std_17)
  engine_target_defaults(${target})
  if(ENGINE_FUZZ_INSTRUMENT)
    target_compile_options(${target} PRIVATE ${ENGINE_FUZZ_INSTRUMENT})
  endif()
  engine_precompile_headers(${target} ${ENGINE_LIBRARY_PRECOMPILED_HEADERS})
  # The engine's libraries (not the game's, whose sources change most) compile
  # eight sources as one: their shared headers and inline code once per batch.
  if(ENGINE_UNITY_BUILD AND source_dir MATCHES "^${ENGINE_ROOT}/Src/")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# Headers parsed once per target instead of once per source (the rest of the
# arguments): a quarter or more of a sanitizer build's compile time.
function(engine_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp") # cacheable by ccache
  endif()
endfunction()

# The standard headers most library sources include.
set(ENGINE_LIBRARY_PRECOMPILED_HEADERS <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
    <map> <memory> <set> <string> <unordered_map> <utility> <vector>)

# Test code (test programs, their support libraries, benchmarks in a sanitizer
# tree) is compiled for a quick build where a sanitizer is on: unoptimised, line
# tables only (all a sanitizer's report needs). The engine's own code keeps the
# build's flags, so the sanitizers check it as it ships.
function(engine_test_code_defaults target)
  engine_target_defaults(${target})
  if((ENGINE_SANITIZE OR ENGINE_TSAN) AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -O0 -g1)
  endif()
endfunction()

# The headers nearly every test source includes, parsed once per test program.
set(ENGINE_TEST_PRECOMPILED_HEADERS <gtest/gtest.h> <algorithm> <functional> <map> <memory> <string> <vector>)

# One program per source matching the glob (Fuzz/fuzz_*.cpp, Bench/bench_*.cpp), named
# after the file and linked against the targets its first "// LINK: A B" line names
# (default Tier0). The new target names are returned in out_var.
function(engine_add_programs glob out_var)
  file(GLOB sources CONFIGURE_DEPENDS ${glob})
  set(names "")
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    file(STRINGS ${source} link_line REGEX "^// LINK: ")
    set(libs Tier0)
    if(link_line)
      list(GET link_line 0 link_line)
      string(REGEX REPLACE "^// LINK: " "" libs "${link_line}")
      separate_arguments(libs)
    endif()
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${libs})
    list(APPEND names ${name})
  endforeach()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()
