# The browser build (emscripten toolchain): Bullet and SQLite compiled for wasm from Debian's source
# packages by `scripts/web deps` into SHOPRAID_WEB_DEPS; spdlog, fmt, GLM, nlohmann-json, CLI11 and
# stb are header-only there, taken from the system's headers through links in the same prefix.
# The targets carry the desktop's names, so the folders' CMake lists stay the same.
set(SHOPRAID_WEB_DEPS "" CACHE PATH "Prefix holding Bullet and SQLite built for the browser (scripts/web deps)")
if(NOT EXISTS "${SHOPRAID_WEB_DEPS}/lib/libBulletDynamics.a" OR NOT EXISTS "${SHOPRAID_WEB_DEPS}/lib/libsqlite3.a")
  message(FATAL_ERROR "SHOPRAID_WEB_DEPS='${SHOPRAID_WEB_DEPS}' holds no browser build of Bullet and SQLite; "
                      "scripts/web deps makes one")
endif()

# Exceptions carry content errors and empty-handle failures, as on the desktop.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

function(shopraid_web_target name)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${SHOPRAID_WEB_DEPS}/include")
  foreach(lib ${ARG_LIBS})
    target_link_libraries(${name} INTERFACE "${SHOPRAID_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
endfunction()

shopraid_web_target(fmt::fmt DEFINES FMT_HEADER_ONLY)
shopraid_web_target(spdlog::spdlog DEFINES FMT_HEADER_ONLY)
shopraid_web_target(nlohmann_json::nlohmann_json)
shopraid_web_target(glm::glm)
shopraid_web_target(CLI11::CLI11)
shopraid_web_target(SQLite::SQLite3 LIBS sqlite3)

add_library(shopraid_bullet INTERFACE)
target_include_directories(shopraid_bullet SYSTEM INTERFACE "${SHOPRAID_WEB_DEPS}/include/bullet")
target_link_libraries(shopraid_bullet INTERFACE "${SHOPRAID_WEB_DEPS}/lib/libBulletDynamics.a"
                      "${SHOPRAID_WEB_DEPS}/lib/libBulletCollision.a" "${SHOPRAID_WEB_DEPS}/lib/libLinearMath.a")

add_library(shopraid_stb INTERFACE)
target_include_directories(shopraid_stb SYSTEM INTERFACE "${SHOPRAID_WEB_DEPS}/include/stb")

# WebGL 2 through emscripten's GLES 3 headers.
add_library(shopraid_gl INTERFACE)
target_link_options(shopraid_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
