# The browser build (configured with emcmake by tools/web-build): the same
# engine and game compiled to WebAssembly. It provides, under the names the
# module files link, the libraries the desktop build finds on the system:
#   - the header-only ones (nlohmann_json, glm, stb, tinygltf, the GL core
#     header) from the system, each linked alone into host-headers/ so that
#     the system's C library headers never come before emscripten's own;
#     the loopback part of OpenAL's extension header from cmake/web/include;
#   - GLFW, OpenGL (WebGL 2) and OpenAL (Web Audio) from emscripten;
#   - Bullet and zlib from the copies tools/web-build compiled
#     (TG_WEB_LIBRARIES/bullet, TG_WEB_LIBRARIES/zlib).
# No test or benchmark is built for the browser.
set(TG_WEB_LIBRARIES "" CACHE PATH "The web builds of Bullet and zlib (tools/web-build makes them)")
set(bullet ${TG_WEB_LIBRARIES}/bullet)
set(zlib ${TG_WEB_LIBRARIES}/zlib)
if(NOT EXISTS "${bullet}/build/src/BulletDynamics/libBulletDynamics.a" OR NOT EXISTS "${zlib}/source/zlib.h")
  message(FATAL_ERROR "TG_WEB_LIBRARIES must name the folder tools/web-build prepares")
endif()

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers}/GL)
# Made once: a new link would look like a changed header to every file.
foreach(entry nlohmann glm stb tiny_gltf.h GL/glcorearb.h)
  if(NOT EXISTS ${host_headers}/${entry})
    file(CREATE_LINK /usr/include/${entry} ${host_headers}/${entry} SYMBOLIC)
  endif()
endforeach()

function(tg_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LINK;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${ARG_LINK}" INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

add_library(tg_web_header_libraries STATIC ${CMAKE_SOURCE_DIR}/cmake/web/HeaderLibraries.cpp)
target_include_directories(tg_web_header_libraries SYSTEM PRIVATE ${host_headers} ${host_headers}/stb)
target_compile_options(tg_web_header_libraries PRIVATE -w)

tg_web_library(nlohmann_json::nlohmann_json INCLUDE ${host_headers})
tg_web_library(glm::glm INCLUDE ${host_headers})
tg_web_library(PkgConfig::STB INCLUDE ${host_headers}/stb LINK tg_web_header_libraries)
tg_web_library(TinyGLTF::TinyGLTF INCLUDE ${host_headers} LINK tg_web_header_libraries)
tg_web_library(glfw OPTIONS -sUSE_GLFW=3)
tg_web_library(OpenGL::GL INCLUDE ${host_headers} OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
tg_web_library(PkgConfig::OPENAL INCLUDE ${CMAKE_SOURCE_DIR}/cmake/web/include OPTIONS -lopenal)
set(bullet_build ${bullet}/build/src)
tg_web_library(PkgConfig::BULLET INCLUDE ${bullet}/source/src
  LINK ${bullet_build}/BulletDynamics/libBulletDynamics.a ${bullet_build}/BulletCollision/libBulletCollision.a
       ${bullet_build}/LinearMath/libLinearMath.a)
# zlib: what deflating and checksums need (the PNG writer).
enable_language(C)
set(zlib_files adler32.c crc32.c deflate.c trees.c zutil.c)
list(TRANSFORM zlib_files PREPEND ${zlib}/source/)
add_library(tg_web_zlib STATIC ${zlib_files})
target_compile_options(tg_web_zlib PRIVATE -w)
tg_web_library(PkgConfig::ZLIB INCLUDE ${zlib}/source LINK tg_web_zlib)

# The game's exceptions (faults end one operation, not the run) need
# emscripten's exception support, at compile and at link time.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ keeps coroutines under std::experimental (platform/core/Coroutine.h),
# which this clang accepts with a notice that later versions will not.
add_compile_options(-Wno-deprecated-experimental-coroutine)
