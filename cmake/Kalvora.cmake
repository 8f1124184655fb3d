# Helpers that keep each folder's CMakeLists short.

set(KALVORA_WARNINGS -Wall -Wextra)

# kalvora_library(<target> [DEPS <targets...>])
# Every source of the calling folder (globbed, so new files need no CMake edit)
# becomes one static library; a folder with no sources yet is an interface library.
function(kalvora_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(_has_cpp FALSE)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(${target} STATIC ${_sources})
    target_compile_options(${target} PRIVATE ${KALVORA_WARNINGS})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    if(KALVORA_PCH)
      target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/kalvora_pch.h")
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kalvora_test(<target> [DEPS <targets...>] [LOCALES])
# One test executable per folder. With LOCALES the tests run twice: under the
# C locale and under a Hungarian one, to prove nothing depends on the machine's locale.
function(kalvora_test target)
  cmake_parse_arguments(ARG "LOCALES" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_compile_options(${target} PRIVATE ${KALVORA_WARNINGS})
  target_link_libraries(${target} PRIVATE kalvora_test_support ${ARG_DEPS})
  target_compile_definitions(${target} PRIVATE
      KALVORA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(KALVORA_PCH)
    target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/kalvora_pch.h")
  endif()
  set(_env "QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${_env};LANG=C;LC_ALL=C")
  if(ARG_LOCALES)
    gtest_discover_tests(${target}
        TEST_PREFIX "hu."
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${_env};LANG=hu_HU.UTF-8;LC_ALL=hu_HU.UTF-8")
  endif()
endfunction()
