# Every target of the project builds with these warnings, and any warning fails the build.
# GCC's -Wconversion leaves out sign changes in C++, which clang's (and so clang-tidy's) includes.
set(SHOPRAID_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual
    -Werror)
# GCC 12 reports out-of-bounds copies inside libstdc++'s inlined string concatenation that cannot
# happen (a known fault of that release's flow analysis); the sanitizer build checks bounds for real.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND SHOPRAID_WARNINGS -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
endif()
# The fuzz and browser builds are clang's, whose warnings differ from GCC's; the release and
# sanitizer builds keep the warnings fatal.
if(SHOPRAID_FUZZ OR EMSCRIPTEN)
  list(REMOVE_ITEM SHOPRAID_WARNINGS -Werror)
endif()

# Precompiled headers: the standard and third-party headers most files include, compiled once per
# configuration and shared by every target (see cmake/pch/). Test programs share a second one that
# adds GoogleTest.
add_library(shopraid_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/Pch.cpp)
target_include_directories(shopraid_pch PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(shopraid_pch PUBLIC glm::glm fmt::fmt)
target_compile_options(shopraid_pch PRIVATE ${SHOPRAID_WARNINGS})
target_precompile_headers(shopraid_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/Common.h)

if(NOT EMSCRIPTEN)
  add_library(shopraid_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/Pch.cpp)
  target_include_directories(shopraid_test_pch PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(shopraid_test_pch PUBLIC glm::glm fmt::fmt GTest::gtest)
  target_compile_options(shopraid_test_pch PRIVATE ${SHOPRAID_WARNINGS})
  target_precompile_headers(shopraid_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/Common.h <gtest/gtest.h>)
endif()

# shopraid_defaults(<target> [TESTS])
# The project's warnings and precompiled headers for a target declared by hand.
function(shopraid_defaults target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${SHOPRAID_WARNINGS})
  # The precompiled headers hold fmt and GLM; every user must see them with the same definitions.
  target_link_libraries(${target} PRIVATE fmt::fmt glm::glm)
  if(ARG_TESTS)
    target_precompile_headers(${target} REUSE_FROM shopraid_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM shopraid_pch)
  endif()
endfunction()

# shopraid_library(NAME <target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>] [SOURCES <files...>])
# Builds every .cpp of the calling folder (or only SOURCES, for a platform's own set) into one static
# library. Headers are included from the
# repository root ("engine/scene/SceneObject.h"). PRIVATE_DEPS are libraries the folder's sources use
# but its headers do not expose: their include directories do not reach the users of the library.
function(shopraid_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  shopraid_defaults(${ARG_NAME})
endfunction()

# shopraid_tests(NAME <target> DEPS <targets...>)
# One GoogleTest executable from every .cpp of the calling test folder.
function(shopraid_tests)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  shopraid_defaults(${ARG_NAME} TESTS)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    SHOPRAID_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SHOPRAID_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Tests are listed when ctest runs, not after every link, so a rebuild does not run each program.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# shopraid_bench(NAME <target> DEPS <targets...>)
# One Google Benchmark executable from every .cpp of the calling bench folder.
function(shopraid_bench)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  shopraid_defaults(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
