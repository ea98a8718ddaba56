# Shared build settings for every broadside target.

# Compile options every target of ours gets: warnings, no exceptions (the web
# build has none), and the header-only libraries through their own folders.
function(broadside_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
  if(BROADSIDE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(BROADSIDE_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  if(BROADSIDE_ASAN OR BROADSIDE_FUZZ)
    # Float-to-int overflow is not part of gcc's "undefined"; every finding
    # stops the program, so a test or a fuzz run cannot pass over one.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow
                           -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
  if(BROADSIDE_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(EMSCRIPTEN)
    # glm and stb through a folder that holds only them; the shim folder
    # supplies the standard <coroutine> this library lacks.
    target_include_directories(${target} SYSTEM PUBLIC ${PROJECT_BINARY_DIR}/web-include
                               ${PROJECT_BINARY_DIR}/web-include/stb ${PROJECT_SOURCE_DIR}/engine/platform/web/shim)
  else()
    target_include_directories(${target} SYSTEM PUBLIC /usr/include/glm /usr/include/stb)
  endif()
  target_compile_definitions(${target} PUBLIC GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
endfunction()

# A library of ours, made of the .cpp files of one folder.
function(broadside_library target folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  broadside_options(${target})
  target_compile_options(${target} PRIVATE -fno-exceptions)
endfunction()

# A GoogleTest executable made of the .cpp files of a tests folder, each test
# registered with CTest under the given label.
function(broadside_tests target folder label)
  if(NOT BROADSIDE_TESTS)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  broadside_options(${target})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE BROADSIDE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(EMSCRIPTEN)
    # Run under node, with the machine's own files visible as they are.
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
    gtest_discover_tests(${target}
      TEST_PREFIX web.
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
      PROPERTIES LABELS ${label}
      DISCOVERY_TIMEOUT 120)
    return()
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

# A benchmark executable, built only when Google Benchmark is installed.
function(broadside_bench target)
  if(NOT BROADSIDE_BENCH)
    return()
  endif()
  add_executable(${target} ${ARGN})
  broadside_options(${target})
  target_link_libraries(${target} PRIVATE benchmark::benchmark)
endfunction()
