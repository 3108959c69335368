# The page of the browser build: build-web/site/ holds index.html and what
# the game target links there, trackguard.js, trackguard.wasm and
# trackguard.data (the data folder, packed and downloaded before the game
# starts, at /data, and the system fonts the text renderer reads, at their
# own paths). Served as it is (tools/web-serve.mjs).
set(site ${CMAKE_BINARY_DIR}/site)
set(fonts /usr/share/fonts/truetype/dejavu)
set_target_properties(trackguard PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
file(GLOB_RECURSE shipped_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET trackguard APPEND PROPERTY LINK_DEPENDS ${shipped_data})
target_link_options(trackguard PRIVATE
  -O3
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
)
configure_file(${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${site}/index.html COPYONLY)
