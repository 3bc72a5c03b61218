# Libraries come from Debian packages; scripts/setup installs them. The browser build has its own list.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

add_library(shopraid_bullet INTERFACE)
target_include_directories(shopraid_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(shopraid_bullet INTERFACE ${BULLET_LIBRARIES})
target_compile_definitions(shopraid_bullet INTERFACE ${BULLET_DEFINITIONS})

add_library(shopraid_stb INTERFACE)
target_include_directories(shopraid_stb SYSTEM INTERFACE /usr/include/stb)

add_library(shopraid_gl INTERFACE)
target_link_libraries(shopraid_gl INTERFACE PkgConfig::EPOXY)
