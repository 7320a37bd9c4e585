# Helpers shared by every area of the tree.

set(FACTORY_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

add_library(factory_options INTERFACE)
target_compile_options(factory_options INTERFACE ${FACTORY_WARNINGS})
target_include_directories(factory_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(factory_options INTERFACE
  FACTORY_VERSION_TEXT="${PROJECT_VERSION}"
  FACTORY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(FACTORY_SANITIZE)
  target_compile_options(factory_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(factory_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(factory_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${PROJECT_SOURCE_DIR}/${dir}/${child} ${PROJECT_BINARY_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

# factory_library(NAME engine_time SOURCES a.cpp ... DEPS engine_log ...)
# A header-only area passes no SOURCES and becomes an INTERFACE library.
function(factory_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PUBLIC factory_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_link_libraries(${ARG_NAME} INTERFACE factory_options ${ARG_DEPS})
  endif()
endfunction()

# factory_test(NAME engine_time_tests SOURCES a_test.cpp ... DEPS engine_time ...)
# One GoogleTest program per area, registered with CTest under its name.
function(factory_test)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE factory_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test code itself needs no optimisation (the code under test keeps its own); this halves
  # the time to compile the tests.
  target_compile_options(${ARG_NAME} PRIVATE -O0)
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "FACTORY_TEST_TMP=${PROJECT_BINARY_DIR}/test-tmp;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# factory_bench(NAME bench_frame_loop SOURCES a.cpp DEPS ...): a Google Benchmark program.
function(factory_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE factory_options ${ARG_DEPS} benchmark::benchmark)
endfunction()
