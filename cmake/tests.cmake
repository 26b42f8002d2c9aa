# Test programs. Each is a GoogleTest program built by the native build and by both Windows builds;
# the native build runs its own natively and the x86_64 Windows ones under wine64 on the test bench.
#
#   kw_test(NAME name SOURCES ... [LIBS ...] [NATIVE_ONLY] [WINDOWS_ONLY] [CLASSES] [LABELS ...])
#     CLASSES links the framework's own class table (otherwise the test brings its own).
if(WIN32)
  # A Windows build compiles GoogleTest from its sources: the system's GoogleTest libraries are built for
  # this machine. Debian keeps the sources in /usr/src/googletest (package googletest, which libgtest-dev
  # brings); the search is not re-rooted in the cross compiler's tree, where they are not.
  find_path(KW_GOOGLETEST_SOURCE_DIR NAMES googlemock/CMakeLists.txt
            PATHS /usr/src/googletest NO_CMAKE_FIND_ROOT_PATH
            DOC "GoogleTest's source tree (with googletest/ and googlemock/) for the Windows builds")
  if(NOT KW_GOOGLETEST_SOURCE_DIR)
    message(FATAL_ERROR "GoogleTest's sources were not found: install the package googletest, or "
                        "give their top folder (the one holding googletest/ and googlemock/) as "
                        "-DKW_GOOGLETEST_SOURCE_DIR=...")
  endif()
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KW_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set(KW_GTEST gtest_main gtest gmock)
else()
  find_package(GTest REQUIRED)
  set(KW_GTEST GTest::gtest_main GTest::gtest GTest::gmock)
  enable_testing()
endif()

set(KW_TEST_BIN ${CMAKE_BINARY_DIR}/tests)

function(kw_test)
  cmake_parse_arguments(T "NATIVE_ONLY;WINDOWS_ONLY;CLASSES" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(builds_here TRUE)
  if((WIN32 AND T_NATIVE_ONLY) OR (NOT WIN32 AND T_WINDOWS_ONLY))
    set(builds_here FALSE)
  endif()
  if(builds_here)
    set(objs)
    if(T_CLASSES)
      set(objs $<TARGET_OBJECTS:kw_classes>)
    endif()
    add_executable(${T_NAME} ${T_SOURCES} ${objs})
    target_link_libraries(${T_NAME} PRIVATE kw ${T_LIBS} ${KW_GTEST})
    target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KW_TEST_BIN})
    if(NOT WIN32)
      add_test(NAME native.${T_NAME} COMMAND ${T_NAME})
      set_tests_properties(native.${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "native;${T_LABELS}")
    endif()
  endif()
  if(NOT WIN32 AND NOT T_NATIVE_ONLY AND KW_WINDOWS_BUILDS)
    kw_wine_test(win64.${T_NAME} ${KW_WIN64_DIR}/tests/${T_NAME}.exe TIMEOUT ${T_TIMEOUT} LABELS ${T_LABELS})
  endif()
endfunction()

# A Windows program run under wine64 on the bench (virtual display, sound server, one wineserver).
# The bench's display and sinks are shared: one Windows program at a time, so that no window covers
# another's pixels and no tone reaches another's recording. Native tests and fuzzers run beside them.
set(KW_WIN64_DIR ${CMAKE_BINARY_DIR}/win64)
set(KW_WIN32_DIR ${CMAKE_BINARY_DIR}/win32)
# Its servers, prefix and logs live in build/wine-bench (build/bench holds the benchmarks).
set(KW_WINE_BENCH_DIR ${CMAKE_BINARY_DIR}/wine-bench)
function(kw_wine_test name exe)
  cmake_parse_arguments(W "" "TIMEOUT" "LABELS;ARGS" ${ARGN})
  if(NOT W_TIMEOUT)
    set(W_TIMEOUT 120)
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/bench.sh run ${KW_WINE_BENCH_DIR} ${exe} ${W_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${W_TIMEOUT} FIXTURES_REQUIRED bench RESOURCE_LOCK bench
                       LABELS "wine;${W_LABELS}")
endfunction()
