# ardeno_library(<folder> [DEPS lib...] [PUBLIC_LIBS lib...])
# One static library per folder under src/, named ardeno_<folder with / as _>; its sources are
# every .cpp in the folder (not in subfolders that are libraries of their own).
function(ardeno_library folder)
  cmake_parse_arguments(A "" "" "DEPS;PUBLIC_LIBS" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  set(target ardeno_${name})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${srcs})
  target_link_libraries(${target} PUBLIC ${A_DEPS} ${A_PUBLIC_LIBS})
  set_target_properties(${target} PROPERTIES ARDENO_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY ARDENO_LIBRARIES ${target})
endfunction()

# ardeno_test(<folder> [LIBS lib...] [GUI])
# One GoogleTest executable per library: every .cpp in tests/<folder>. GUI marks a test program
# that opens windows.
function(ardeno_test folder)
  cmake_parse_arguments(A "GUI" "" "LIBS" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ardeno_${name} ${A_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE ARDENO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
  if(A_GUI)
    # Programs that show windows share one X display: run them one at a time, or one steals the
    # other's keyboard focus.
    set_tests_properties(${target} PROPERTIES RESOURCE_LOCK x_display LABELS gui)
  endif()
endfunction()
