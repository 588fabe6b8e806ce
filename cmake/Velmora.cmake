# Build conventions shared by every folder.
option(VELMORA_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(VELMORA_BENCH "Build the Google Benchmark programs" ON)

# Requests and records are written with designated initialisers that leave
# members at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)

# A rebuild of an unchanged tree comes from the compiler cache when there is one,
# whichever folder the tree was cloned into: ccache takes the source root as its
# base (absolute paths below it are hashed, and given to the compiler, as
# relative ones), leaves the build folder out of the hash, and the debug
# information names the source root ".". So CI's fresh clone of a commit finds
# what a developer's build of it compiled. What still differs between clones,
# an absolute path in a compile definition, is kept to the one source that
# reads it (a source file property, never a target's definition).
find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE)
  set(VELMORA_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      ${VELMORA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${VELMORA_COMPILER_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELMORA_COMPILER_LAUNCHER})
endif()
add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)
if(VELMORA_SANITIZE)
  # Every UBSan finding ends the program, whatever UBSAN_OPTIONS says, but one:
  # the dynamic-type check (vptr) obeys halt_on_error, which ./test and
  # Tools/stress-tests set to 1. Out of descriptors that check cannot open the
  # pipe it reads an object's memory through, and reports a valid object as one
  # with an invalid vptr; the descriptor-flood tests alone run with
  # halt_on_error=0 (Tests/RefServer/CMakeLists.txt), so such a report is
  # printed and they go on, while any other finding still ends them.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -fsanitize-recover=vptr)
  add_link_options(-fsanitize=address,undefined)
  # A sanitizer program carries millions of pointers in UBSan's check records;
  # as a position-independent executable each one is relocated at every start,
  # which cost a test process about half a second before its first test ran.
  # Fixed addresses take that away (only sanitizer builds; the shipped
  # program keeps PIE).
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# lld links a sanitizer test program about four times faster than the
# default linker; Tools/setup installs it, and the build falls back without it.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VELMORA_HAVE_LLD)
if(VELMORA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

set(VELMORA_RESOURCES_DIR "${CMAKE_SOURCE_DIR}/Resources")
set(VELMORA_SOURCE_DIR "${CMAKE_SOURCE_DIR}")

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)

macro(velmora_add_folders)
  foreach(folder ${ARGN})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt")
      add_subdirectory(${folder})
    endif()
  endforeach()
endmacro()

# velmora_library(NAME SOURCES ... [PARTS ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# The include root is the repository, so code includes "Platform/Foundation/RunLoop.h".
# PARTS are velmora_part object libraries whose objects join this library.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PARTS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PARTS} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# velmora_part(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]): a few sources of a library
# that a small program (a fuzz target) links without the rest of it, which
# would drag in the whole tree. The library names the part in PARTS and takes
# its objects, so every build compiles each source once; a program that links
# the part directly gets only its objects and the libraries it names.
# Objects join only a target that links the part itself, never through
# another target, so such a program names every part it needs.
function(velmora_part name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# A test source spends most of its compile on the same gtest, gmock, JSON and
# standard-library templates as its neighbours; compiled a few at a time as
# one unit, each program generates that code once per batch instead of once
# per file. A source whose file-local names clash with a neighbour's leaves
# the batches with the SKIP_UNITY_BUILD_INCLUSION property in its folder, and
# so does one with compile definitions of its own.
option(VELMORA_UNITY_TESTS "Compile the sources of each test program in batches" ON)
set(VELMORA_UNITY_BATCH_SIZE 8 CACHE STRING "Test sources per batch when VELMORA_UNITY_TESTS is on")

# velmora_unity_batches(TARGET): replaces the target's sources by batch files
# that include them. CMake's own unity build includes each source by its
# absolute path, which no compiler cache can match across clones in other
# folders; these include it by its path below the source root, found through
# the include root that every program has. Run at the end of the folder
# (cmake_language(DEFER)), so the folder's source properties are all set.
function(velmora_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  set(alone "")
  set(batched "")
  foreach(source IN LISTS sources)
    get_source_file_property(skip "${source}" SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(definitions "${source}" COMPILE_DEFINITIONS)
    if(source MATCHES "\\.cpp$" AND NOT skip AND NOT definitions)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" OUTPUT_VARIABLE absolute)
      cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE relative)
      list(APPEND batched "${relative}")
    else()
      list(APPEND alone "${source}")
    endif()
  endforeach()
  set(batch_files "")
  set(content "")
  set(count 0)
  set(index 0)
  foreach(relative IN LISTS batched)
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    if(count EQUAL VELMORA_UNITY_BATCH_SIZE)
      set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}-batches/batch_${index}.cpp")
      file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)
      list(APPEND batch_files "${file}")
      set(content "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(count GREATER 0)
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}-batches/batch_${index}.cpp")
    file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)
    list(APPEND batch_files "${file}")
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${alone} ${batch_files})
endfunction()

# velmora_test(NAME SOURCES ... LIBS ... [PROCESSORS N] [TIMEOUT SECONDS]): one
# GoogleTest binary per area; each test may take 120 seconds unless TIMEOUT says more.
# Tests that run the program against a spawned reference server keep two
# sanitized processes busy for seconds; PROCESSORS makes ctest count them so,
# or a parallel run starves their scripted waits.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "PROCESSORS;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_PROCESSORS)
    set(ARG_PROCESSORS 1)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(VELMORA_UNITY_TESTS)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL velmora_unity_batches [[${name}]])")
    # A batch includes its sources, so GCC takes each test's fixture in a
    # file-local namespace for a header's type and warns on every test of it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  # velmora_test_environment: the test program's own environment (Tests/Support/TestProcessEnvironment.cpp).
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} velmora_test_support velmora_test_environment GTest::gmock_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT ${ARG_TIMEOUT} PROCESSORS ${ARG_PROCESSORS})
endfunction()

# velmora_bench(NAME SOURCES ... LIBS ...)
function(velmora_bench name)
  if(NOT VELMORA_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
