# The browser build, configured through emcmake (scripts/web.sh does all of this):
#
#   emcmake cmake -S . -B build-web -DHARBOUR_WEB_DEPS=build-web/deps
#
# Bullet and SQLite are compiled from Debian's source packages, which scripts/web-deps.sh
# fetches with apt-get source into HARBOUR_WEB_DEPS (with SQLite's one-file amalgamation made
# from them); GLM, nlohmann-json, stb and tinygltf are Debian's headers. The output is a page folder:
# index.html, harbour.js, harbour.wasm, harbour.data (assets and font), the manifest, the
# service worker and the icons.

enable_language(C)  # SQLite
# -O2: as fast in the page as -O3, and quicker to build.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(HARBOUR_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Sources made by scripts/web-deps.sh")
set(bullet "${HARBOUR_WEB_DEPS}/bullet/src")
set(sqlite "${HARBOUR_WEB_DEPS}/sqlite-amalgamation")
if(NOT EXISTS "${bullet}/btBulletDynamicsCommon.h" OR NOT EXISTS "${sqlite}/sqlite3.c")
  message(FATAL_ERROR "no Bullet or SQLite sources in ${HARBOUR_WEB_DEPS}: run scripts/web-deps.sh ${HARBOUR_WEB_DEPS}")
endif()

# Only what the game links: rigid bodies, collision and the maths under them.
file(GLOB_RECURSE bullet_sources CONFIGURE_DEPENDS
  ${bullet}/LinearMath/*.cpp ${bullet}/BulletCollision/*.cpp ${bullet}/BulletDynamics/*.cpp)
list(FILTER bullet_sources EXCLUDE REGEX "/LinearMath/TaskScheduler/")
add_library(harbour_bullet STATIC ${bullet_sources})
target_include_directories(harbour_bullet SYSTEM PUBLIC ${bullet})
target_compile_options(harbour_bullet PRIVATE -w)
# Its several hundred small files build faster in batches.
set_target_properties(harbour_bullet PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 24)

add_library(harbour_sqlite STATIC ${sqlite}/sqlite3.c)
target_include_directories(harbour_sqlite SYSTEM PUBLIC ${sqlite})
target_compile_options(harbour_sqlite PRIVATE -w)
# One thread, no extensions to load. The page copies every changed file of the store to its
# own storage after each save, so the write-ahead log is folded back and cut short early:
# a few pages to copy, not megabytes.
target_compile_definitions(harbour_sqlite PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0 SQLITE_OMIT_DEPRECATED
  SQLITE_DEFAULT_WAL_AUTOCHECKPOINT=16 SQLITE_DEFAULT_JOURNAL_SIZE_LIMIT=65536)

# Debian's header-only libraries, seen through a folder that holds them alone (adding
# /usr/include itself would put the desktop's C library in front of the browser's).
set(headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY ${headers})
foreach(entry glm nlohmann tiny_gltf.h)
  file(CREATE_LINK /usr/include/${entry} ${headers}/${entry} SYMBOLIC)
endforeach()
target_include_directories(harbour_engine SYSTEM PUBLIC
  ${CMAKE_SOURCE_DIR}/engine/platform/web/include ${headers} /usr/include/stb)
target_link_libraries(harbour_engine PUBLIC harbour_bullet harbour_sqlite)
target_compile_definitions(harbour_engine PUBLIC HARBOUR_DEFAULT_ASSETS="/assets")

# Game data files can be wrong; their errors travel as exceptions, so ours must be caught.
target_compile_options(harbour_engine PUBLIC -fexceptions -Wno-deprecated-experimental-coroutine)

# The page around the game, and what goes into its download.
function(harbour_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  target_link_options(${target} PRIVATE
    -fexceptions
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
    -sEXPORTED_FUNCTIONS=_main,_engine_probe,_engine_frame_stats,_engine_text_event
    -sEXPORTED_RUNTIME_METHODS=ccall,FS
    -lidbfs.js -lopenal
    "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@${font}")
  # The page folder: everything a web server hands out, and nothing else.
  set(page ${CMAKE_BINARY_DIR}/page)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/storage.js)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${asset_files})
  file(GLOB page_files CONFIGURE_DEPENDS
    ${web}/*.html ${web}/*.css ${web}/page.js ${web}/sw.js ${web}/*.webmanifest ${web}/icons/*)
  # The service worker's cache is named after what it caches, so a new build replaces it.
  add_custom_command(OUTPUT ${page}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${web} -DOUT=${page} -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
    DEPENDS ${target} ${page_files} ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${page}/sw.js)
endfunction()
