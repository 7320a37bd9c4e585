# Two classes of one qualified name in two targets link silently and break at run time (one
# class's layout or virtual table used for the other's objects). The build fails on them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE FACTORY_CLASS_NAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/engine/*.cpp
  ${PROJECT_SOURCE_DIR}/game/*.h ${PROJECT_SOURCE_DIR}/game/*.cpp
  ${PROJECT_SOURCE_DIR}/apps/*.h ${PROJECT_SOURCE_DIR}/apps/*.cpp)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/class_names.checked
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_class_names.py --root ${PROJECT_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/class_names.checked
  DEPENDS ${FACTORY_CLASS_NAME_SOURCES} ${PROJECT_SOURCE_DIR}/tools/check_class_names.py
  COMMENT "Checking for classes defined twice under one name")
add_custom_target(class_names_check ALL DEPENDS ${PROJECT_BINARY_DIR}/class_names.checked)
