# Helpers shared by the module folders.

# Adds every direct child folder of DIR that holds a CMakeLists.txt, in name order.
function(zq_add_child_dirs dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# zq_add_tests(NAME <target> SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest executable; every test runs in its own process (module state is static). Each
# links the shared test support (tests/support).
function(zq_add_tests)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} zq_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    ZQ_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}" ZQ_DATA_DIR="${ZQ_DATA_DIR}")
  set(props "")
  if(T_LABELS)
    set(props PROPERTIES LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 ${props})
endfunction()

# zq_module(<name> [DEPS <targets>...] [EXCLUDE <subdir>...] [INCLUDES <dirs>...])
# One static library per module folder, built from every .cpp below the folder (files are added by
# simply creating them). DEPS name the libraries below it: the libraries form a tree, which the
# layer test checks (tests/layers). Headers are included from src/ as "<module>/<file>.h". A folder without
# sources yet gives an interface library, so that dependents link in any state of the tree.
function(zq_module name)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE;INCLUDES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set_property(GLOBAL APPEND PROPERTY ZQ_STATIC_LIBRARIES ${name})
    target_include_directories(${name} PUBLIC ${ZQ_SOURCE_DIR}/src ${M_INCLUDES})
    target_link_libraries(${name} PUBLIC zq_text ${M_DEPS})
    target_compile_definitions(${name} PRIVATE ZQ_DATA_DIR="${ZQ_DATA_DIR}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ZQ_SOURCE_DIR}/src ${M_INCLUDES})
    target_link_libraries(${name} INTERFACE zq_text ${M_DEPS})
  endif()
endfunction()

# zq_module_tests(<module> [LIBS <extra targets>...])
# Every *_test.cpp of the folder becomes its own test program <module>_<file>, labelled with the
# module, so that one unfinished test file never stops the others from building.
function(zq_module_tests module)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(t IN LISTS tests)
    get_filename_component(base ${t} NAME_WE)
    zq_add_tests(NAME ${module}_${base} SOURCES ${t} LIBS ${module} ${T_LIBS} LABELS ${module})
  endforeach()
endfunction()
