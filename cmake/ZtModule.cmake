option(ZT_UNITY_BUILD "Compile each concept folder as one unit" ON)

# Files listed here are compiled on their own, outside their folder's unit: a
# way out for a file whose file-local names still clash with a neighbour's.
# Every file fits its unit today, so the list is empty.
set(ZT_UNITY_SKIP
)

# With ZT_UNITY_BUILD, each folder's .cpp files are compiled together, so the
# standard and model headers they share are parsed once per folder.
function(zt_unity_by_folder target)
  if(NOT ZT_UNITY_BUILD)
    return()
  endif()
  foreach(src IN LISTS ARGN)
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    file(RELATIVE_PATH rel_src ${PROJECT_SOURCE_DIR} ${src})
    if(rel_src IN_LIST ZT_UNITY_SKIP)
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${rel}" group)
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A unit includes its .cpp files, so GCC takes each for a header and warns
  # about a test deriving from a fixture in an anonymous namespace.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Each source folder's .cpp files, its concept sub-folders included, form its
# library; adding a file or a concept folder needs no edit of a
# CMakeLists.txt, which keeps parallel work free of merge clashes.
function(zt_add_library name)
  set(srcs)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(NOT srcs)
    # A folder whose code has not arrived yet still gives a linkable library.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "namespace { [[maybe_unused]] int zt_empty_unit; }\n")
    list(APPEND srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  zt_unity_by_folder(${name} ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One GoogleTest executable per source folder: tests/<folder>/**/*.cpp, its
# concept sub-folders included.
function(zt_add_test_suite name folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  zt_unity_by_folder(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} zt_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ZT_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ZT_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
  # Each CTest entry runs a shard of the suite in one process: a process per
  # test started the sanitizer runtime about 1,400 times, most of the test
  # command's time on two cores. About one shard per 12 source files keeps the
  # cores busy; GoogleTest's own output names a failing test.
  list(LENGTH srcs nsrcs)
  math(EXPR shards "(${nsrcs} + 11) / 12")
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    set(test_name ${name})
    if(shards GREATER 1)
      set(test_name ${name}.${i})
    endif()
    add_test(NAME ${test_name} COMMAND ${name} --gtest_brief=1)
    # Tests never touch the real home folder or depend on the machine's zone.
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT
      "ZENTRAK_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config;TZ=UTC;LC_ALL=C;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
