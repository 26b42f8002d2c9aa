# The native build drives the two Windows builds from the same source tree, so that one
# `cmake --build` builds all three (their tests: cmake/windows-tests.cmake).
#   KW_WINDOWS_BUILD_NAMES   the builds, each in the build tree's folder of its name
#   KW_<build>_PROCESSOR     the processor its toolchain compiles for (cmake/mingw-<processor>.cmake)
#   KW_<build>_MACHINE       the machine type its executables carry, as the static checks name it
include(ExternalProject)
set(KW_WINDOWS_BUILD_NAMES win64 win32)
set(KW_win64_PROCESSOR x86_64)
set(KW_win64_MACHINE x86-64)
set(KW_win32_PROCESSOR i686)
set(KW_win32_MACHINE i386)

# GoogleTest's sources, when this build's cache names them, go to both (see cmake/tests.cmake).
set(pass_googletest)
if(KW_GOOGLETEST_SOURCE_DIR)
  set(pass_googletest -DKW_GOOGLETEST_SOURCE_DIR=${KW_GOOGLETEST_SOURCE_DIR})
endif()

foreach(build IN LISTS KW_WINDOWS_BUILD_NAMES)
  ExternalProject_Add(${build}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/${build}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-${KW_${build}_PROCESSOR}.cmake
               -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
               -DKW_ART_DIR=${CMAKE_BINARY_DIR}/art
               -DKW_SOURCE_DATE_EPOCH=${KW_SOURCE_DATE_EPOCH}
               ${pass_googletest}
    DEPENDS kw_art
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
endforeach()
