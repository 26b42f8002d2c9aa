# The same commit builds the same files, whatever the checkout's folder, the build's folder or the time:
# the release archive (scripts/release.sh) is then the same for everyone who builds it.
#   KW_SOURCE_DATE_EPOCH   the time the builds use for __DATE__ and __TIME__: the environment's
#                          SOURCE_DATE_EPOCH when given, otherwise the time of the checkout's commit.

# Paths in the code (__FILE__ in error reports) relative to the top of the checkout.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${CMAKE_BINARY_DIR}" NORMALIZE kw_build_inside)
if(NOT kw_build_inside)
  add_compile_options(-ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()

if(NOT KW_SOURCE_DATE_EPOCH)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KW_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
  else()
    execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE KW_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
# The compilers take the time from their environment (GCC's SOURCE_DATE_EPOCH), which a build tool does not
# pass on from the configuration: each compilation gets it through a launcher. Without a commit (sources
# outside git) the build keeps the clock's time.
if(KW_SOURCE_DATE_EPOCH)
  foreach(lang C CXX)
    set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${KW_SOURCE_DATE_EPOCH})
  endforeach()
endif()

if(WIN32)
  # No link time in the PE header, and no debugging sections (the runtime's static libraries bring
  # theirs). The symbol table, the base relocations and the exports stay: the product's self-starting
  # entry needs the last two, the static checks read the first.
  add_link_options(-Wl,--no-insert-timestamp -Wl,--strip-debug)
endif()
