# Precompiled headers: the standard library, glm and, for the tests,
# GoogleTest and the JSON library are parsed once per build instead of once
# per translation unit (parsing them was most of the compile time of a
# typical file).
#
# They are off when a compiler launcher such as ccache is set: a ccache user
# rebuilds from the cache, which a precompiled header would defeat (ccache
# skips any file compiled with one unless its sloppiness is relaxed, and a
# header precompiled in another folder never hashes the same).
#
# Only third-party and standard headers go in, and the engine's keeps the JSON
# library out: our own headers stay included where they are used, so the
# layer check keeps meaning what it says, and only the loaders see the JSON
# library. A missing standard include is still caught by any build without
# precompiled headers (-DTG_PRECOMPILED_HEADERS=OFF, or any ccache build).
set(TG_PRECOMPILED_HEADERS AUTO CACHE STRING
  "Precompile the standard, glm, GoogleTest and JSON headers: ON, OFF or AUTO (on unless a compiler launcher is set)")
set_property(CACHE TG_PRECOMPILED_HEADERS PROPERTY STRINGS AUTO ON OFF)
if(TG_PRECOMPILED_HEADERS STREQUAL "AUTO")
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(tg_pch OFF)
  else()
    set(tg_pch ON)
  endif()
else()
  set(tg_pch ${TG_PRECOMPILED_HEADERS})
endif()

set(TG_ENGINE_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map>
  <memory> <optional> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(TG_TEST_PCH_HEADERS ${TG_ENGINE_PCH_HEADERS}
  <filesystem> <fstream> <set> <sstream>
  <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)

# tg_share_pch(TARGET OWNER HEADERS LIBS): TARGET's files start from the
# header precompiled by OWNER, an object library made on first use that
# compiles nothing else, with the usage requirements of LIBS (the include
# folders and definitions the headers need). Sharing one header among
# targets is sound: they all have the same compile options, and differ only
# in include folders and definitions the precompiled headers never read.
function(tg_share_pch target owner headers libs)
  if(NOT tg_pch)
    return()
  endif()
  if(NOT TARGET ${owner})
    set(anchor ${CMAKE_BINARY_DIR}/pch/${owner}.cpp)
    if(NOT EXISTS ${anchor})
      file(WRITE ${anchor} "")
    endif()
    add_library(${owner} OBJECT ${anchor})
    target_link_libraries(${owner} PRIVATE ${libs})
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

function(tg_engine_pch target)
  tg_share_pch(${target} tg_engine_pch "${TG_ENGINE_PCH_HEADERS}" glm::glm)
endfunction()

function(tg_test_pch target)
  tg_share_pch(${target} tg_test_pch "${TG_TEST_PCH_HEADERS}" "glm::glm;GTest::gtest;GTest::gmock;nlohmann_json::nlohmann_json")
endfunction()
