# Helpers shared by every area of the tree.

set(FACTORY_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

add_library(factory_options INTERFACE)
target_compile_options(factory_options INTERFACE ${FACTORY_WARNINGS})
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

# factory_include_link(TARGET SCOPE FOLDER): makes FOLDER (a path below the project root)
# reachable from TARGET as "FOLDER/..." through an include folder of TARGET's own in the build
# tree, holding one link to the source folder. The project root is no include folder, so a
# target reaches only the headers of what it links.
function(factory_include_link target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# factory_header_check(TARGET FOLDER): compiles every header of FOLDER on its own, one
# generated source each that includes nothing else, as part of the normal build.
function(factory_header_check target folder)
  # The sanitizer build compiles the same headers with other flags: once is enough.
  if(FACTORY_SANITIZE)
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  if(NOT headers)
    return()
  endif()
  set(sources)
  foreach(header IN LISTS headers)
    string(REPLACE ".h" ".cpp" source ${header})
    set(source ${PROJECT_BINARY_DIR}/header_check/${folder}/${source})
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${folder}/${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${target}_header_check OBJECT ${sources})
  target_link_libraries(${target}_header_check PRIVATE ${target})
  set_target_properties(${target}_header_check PROPERTIES UNITY_BUILD OFF)
  # Only the compile matters: no optimisation, no debug information.
  target_compile_options(${target}_header_check PRIVATE -O0 -g0)
endfunction()

# factory_library(NAME engine_time SOURCES a.cpp ... DEPS engine_log ...)
# One library per folder; its headers are "<folder>/<name>.h" to whoever links it. A
# header-only area passes no SOURCES and becomes an INTERFACE library.
function(factory_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(owner GLOBAL PROPERTY FACTORY_FOLDER_${folder})
  if(owner)
    message(FATAL_ERROR "${folder} already holds ${owner}: one library per folder (give ${ARG_NAME} a folder of its own)")
  endif()
  set_property(GLOBAL PROPERTY FACTORY_FOLDER_${folder} ${ARG_NAME})
  if(ARG_SOURCES)
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PUBLIC factory_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    factory_include_link(${ARG_NAME} PUBLIC ${folder})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_link_libraries(${ARG_NAME} INTERFACE factory_options ${ARG_DEPS})
    factory_include_link(${ARG_NAME} INTERFACE ${folder})
  endif()
  factory_header_check(${ARG_NAME} ${folder})
endfunction()

# factory_program(TARGET): a program's own headers, "<folder>/<name>.h", each compiled alone.
function(factory_program target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  factory_include_link(${target} PRIVATE ${folder})
  add_library(${target}_headers INTERFACE)
  target_include_directories(${target}_headers INTERFACE ${PROJECT_BINARY_DIR}/include/${target})
  get_target_property(links ${target} LINK_LIBRARIES)
  target_link_libraries(${target}_headers INTERFACE ${links})
  factory_header_check(${target}_headers ${folder})
endfunction()

# factory_test(NAME engine_time_tests SOURCES a_test.cpp ... DEPS engine_time ...)
# One GoogleTest program per area, registered with CTest under its name.
function(factory_test)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE factory_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test programs share their fixtures as "tests/...".
  factory_include_link(${ARG_NAME} PRIVATE tests)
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
  factory_include_link(${ARG_NAME} PRIVATE bench)
endfunction()
