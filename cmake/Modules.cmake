include(${CMAKE_CURRENT_LIST_DIR}/Precompiled.cmake)

# tg_own_code(TARGET): our own sources build without a warning. Third-party
# headers come through imported targets, whose include folders are system
# folders, so their warnings never count. In the fuzzer's build (TG_FUZZ) they
# also carry libFuzzer's coverage counters; tests need none.
function(tg_own_code target)
  target_compile_options(${target} PRIVATE -Werror)
  if(TG_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# tg_module(NAME DEPS dep1 dep2 ...): a static library from every .cpp in the
# calling folder, public include root src/, linked to the given targets.
function(tg_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  add_library(tg_${name} STATIC ${srcs})
  target_include_directories(tg_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tg_${name} PUBLIC ${ARG_DEPS})
  tg_own_code(tg_${name})
  tg_engine_pch(tg_${name})
endfunction()

# tg_test_suite(NAME LIBS lib1 ...): one GoogleTest binary from every *_test.cpp
# in the calling folder, registered with CTest. Tests run from the source root
# so they can read data/ and tests/fixtures/. A parameterised case is listed
# by the name its suite gives it, without the printed parameter.
function(tg_test_suite name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE TG_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TG_BINARY_DIR="${CMAKE_BINARY_DIR}")
  tg_test_pch(${name})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
