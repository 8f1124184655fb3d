# Helpers that keep each folder's CMakeLists short.

set(KALVORA_WARNINGS -Wall -Wextra -Wshadow)
if(KALVORA_WERROR)
  list(APPEND KALVORA_WARNINGS -Werror)
endif()

# The Qt modules every unit sees: one set, so every target compiles with the same
# definitions and can reuse the one precompiled header.
add_library(kalvora_qt INTERFACE)
target_link_libraries(kalvora_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network
                      Qt6::PrintSupport)
# The Qt modules of model code (rules, services, records): no Gui, no Widgets, so a model file
# that includes a widget header does not compile.
add_library(kalvora_qt_model INTERFACE)
target_link_libraries(kalvora_qt_model INTERFACE Qt6::Core Qt6::Sql Qt6::Network)

# kalvora_use_pch(<target> [TEST | MODEL])
# Reuses the shared precompiled header (the tests' one with TEST, the model code's with MODEL).
function(kalvora_use_pch target)
  cmake_parse_arguments(ARG "TEST;MODEL" "" "" ${ARGN})
  if(NOT KALVORA_PCH)
    return()
  endif()
  if(ARG_TEST)
    target_precompile_headers(${target} REUSE_FROM kalvora_test_pch)
  elseif(ARG_MODEL)
    target_precompile_headers(${target} REUSE_FROM kalvora_model_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM kalvora_pch)
  endif()
endfunction()

# kalvora_target_defaults(<target> [MODEL]): warnings, the source root on the include path, Qt
# (model code: Core, Sql and Network only).
function(kalvora_target_defaults target)
  cmake_parse_arguments(ARG "MODEL" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${KALVORA_WARNINGS})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  # A window's header inherits its generated form, so the forms are part of the interface.
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include")
  if(ARG_MODEL)
    target_link_libraries(${target} PUBLIC kalvora_qt_model)
  else()
    target_link_libraries(${target} PUBLIC kalvora_qt)
  endif()
endfunction()

if(KALVORA_PCH)
  add_library(kalvora_pch STATIC "${PROJECT_SOURCE_DIR}/cmake/kalvora_pch.cpp")
  kalvora_target_defaults(kalvora_pch)
  target_precompile_headers(kalvora_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/kalvora_pch.h")
  set_target_properties(kalvora_pch PROPERTIES UNITY_BUILD OFF)
  add_library(kalvora_model_pch STATIC "${PROJECT_SOURCE_DIR}/cmake/kalvora_pch.cpp")
  kalvora_target_defaults(kalvora_model_pch MODEL)
  target_precompile_headers(kalvora_model_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/kalvora_model_pch.h")
  set_target_properties(kalvora_model_pch PROPERTIES UNITY_BUILD OFF)
endif()

# kalvora_library(<target> [RECURSE] [MODEL] [DEPS <targets...>])
# Every source of the calling folder (globbed, so new files need no CMake edit; with RECURSE
# its subfolders' too) becomes one static library; a folder with no sources yet is an
# interface library. A MODEL library links Qt Core, Sql and Network only.
# Its DEPS are also what the layering check allows its files to include.
function(kalvora_library target)
  cmake_parse_arguments(ARG "RECURSE;MODEL" "" "DEPS" ${ARGN})
  set(_glob GLOB)
  if(ARG_RECURSE)
    set(_glob GLOB_RECURSE)
  endif()
  set(_model)
  if(ARG_MODEL)
    set(_model MODEL)
  endif()
  file(${_glob} _sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.ui")
  set(_has_cpp FALSE)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(${target} STATIC ${_sources})
    if(ARG_RECURSE)
      # Unity batches stay within one folder, as when each folder was a library of its own.
      set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
      foreach(_s IN LISTS _sources)
        if(_s MATCHES "\\.cpp$")
          get_filename_component(_dir "${_s}" DIRECTORY)
          string(MAKE_C_IDENTIFIER "${_dir}" _key)
          if(NOT DEFINED _n_${_key})
            set(_n_${_key} 0)
          endif()
          math(EXPR _batch "${_n_${_key}} / ${KALVORA_UNITY_BATCH}")
          math(EXPR _n_${_key} "${_n_${_key}} + 1")
          set_source_files_properties("${_s}" PROPERTIES UNITY_GROUP "${_key}_${_batch}")
        endif()
      endforeach()
    endif()
    kalvora_target_defaults(${target} ${_model})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    kalvora_use_pch(${target} ${_model})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    if(ARG_MODEL)
      target_link_libraries(${target} INTERFACE kalvora_qt_model ${ARG_DEPS})
    else()
      target_link_libraries(${target} INTERFACE kalvora_qt ${ARG_DEPS})
    endif()
  endif()
endfunction()

# The tests' private font configuration: only the font packages scripts/deps installs, with
# the programs' aliases (programs/fonts.conf), so no test depends on the machine's other fonts.
set(KALVORA_TEST_FONT_CACHE "${CMAKE_BINARY_DIR}/fonts/cache")
set(KALVORA_TEST_FONTCONFIG "${CMAKE_BINARY_DIR}/fonts/tests.conf")
configure_file("${PROJECT_SOURCE_DIR}/cmake/test-fonts.conf.in" "${KALVORA_TEST_FONTCONFIG}" @ONLY)

# kalvora_test(<target> [DEPS <targets...>] [SHARDS n] [SLOW <gtest filter>]
#              [LOCALES <gtest filter>] [UNITY_BATCH n])
# One test executable per folder, registered with ctest as SHARDS processes (default 3),
# each running its share of the cases in random order (--gtest_shuffle), so a failing case
# still names itself and order dependence shows.
#   SLOW         cases that run only in the "slow" tier (one shard of their own, label slow);
#                scripts/test --quick leaves that tier out.
#   LOCALES      cases whose result can depend on the machine's locale: they run a second
#                time under hu_HU.UTF-8, on SQLite (tests named hu.<target>, label locale);
#                positive patterns only.
#   UNITY_BATCH  test files per unity unit when KALVORA_TEST_UNITY_BATCH is too many for them
#                (files that open namespaces whose names overlap).
# Every test carries the label of its tier: fast or slow.
function(kalvora_test target)
  # CORE: a model-only executable, a QCoreApplication main and no widgets.
  cmake_parse_arguments(ARG "CORE" "SHARDS;SLOW;LOCALES;UNITY_BATCH" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.ui")
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  if(NOT ARG_UNITY_BATCH)
    set(ARG_UNITY_BATCH ${KALVORA_TEST_UNITY_BATCH})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ARG_UNITY_BATCH})
  target_compile_options(${target} PRIVATE ${KALVORA_WARNINGS})
  target_compile_definitions(${target} PRIVATE
      KALVORA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_CORE)
    target_link_libraries(${target} PRIVATE kalvora_test_support_core ${ARG_DEPS})
  else()
    target_link_libraries(${target} PRIVATE kalvora_test_support ${ARG_DEPS})
    kalvora_use_pch(${target} TEST)
  endif()

  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 3)
  endif()
  set(_env "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${KALVORA_TEST_FONTCONFIG}")
  set(_c "LANG=C;LC_ALL=C")
  set(_hu "LANG=hu_HU.UTF-8;LC_ALL=hu_HU.UTF-8")
  set(_fast "*")
  if(ARG_SLOW)
    set(_fast "*-${ARG_SLOW}")
  endif()
  if(ARG_SLOW STREQUAL "*")
    set(ARG_SHARDS 0)  # the whole folder is slow
  endif()
  if(ARG_SHARDS GREATER 0)
    math(EXPR _last "${ARG_SHARDS} - 1")
    foreach(_i RANGE 0 ${_last})
      add_test(NAME ${target}.${_i} COMMAND ${target} --gtest_shuffle "--gtest_filter=${_fast}")
      set_tests_properties(${target}.${_i} PROPERTIES LABELS fast
          ENVIRONMENT "${_env};${_c};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${_i}")
    endforeach()
  endif()
  if(ARG_SLOW)
    add_test(NAME ${target}.slow COMMAND ${target} --gtest_shuffle "--gtest_filter=${ARG_SLOW}")
    set_tests_properties(${target}.slow PROPERTIES LABELS slow ENVIRONMENT "${_env};${_c}")
  endif()
  if(ARG_LOCALES)
    # Locale handling is ours, not the engine's: the second pass runs on SQLite only.
    set(_locale_filter "${ARG_LOCALES}-*/PostgreSQL")
    if(ARG_SLOW)
      string(APPEND _locale_filter ":${ARG_SLOW}")
    endif()
    add_test(NAME hu.${target} COMMAND ${target} --gtest_shuffle "--gtest_filter=${_locale_filter}")
    set_tests_properties(hu.${target} PROPERTIES LABELS "fast;locale" ENVIRONMENT "${_env};${_hu}")
  endif()
endfunction()
