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
  target_link_libraries(${name} PRIVATE ${ARGN} zt_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    ZT_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ZT_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
  # Tests never touch the real home folder or depend on the machine's zone.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ZENTRAK_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config;TZ=UTC;LC_ALL=C")
endfunction()
