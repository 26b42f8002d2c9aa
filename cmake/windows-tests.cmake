# The tests of the two Windows builds (cmake/windows-builds.cmake) that are more than a test program
# (those are registered by kw_test, cmake/tests.cmake).

# The bench: one virtual display, one sound server with two null sinks, one Wine prefix and one
# wineserver for the whole test run.
add_test(NAME bench.start COMMAND ${CMAKE_SOURCE_DIR}/scripts/bench.sh start ${KW_WINE_BENCH_DIR})
add_test(NAME bench.stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/bench.sh stop ${KW_WINE_BENCH_DIR})
set_tests_properties(bench.start PROPERTIES FIXTURES_SETUP bench TIMEOUT 180 LABELS wine)
set_tests_properties(bench.stop PROPERTIES FIXTURES_CLEANUP bench TIMEOUT 60 LABELS wine)

# Static checks of both Windows executables: the exported names, and the image as a plug-in host maps it
# (its own base, relocations kept, plainly returning crossing functions).
foreach(build IN LISTS KW_WINDOWS_BUILD_NAMES)
  set(exe ${CMAKE_BINARY_DIR}/${build}/bin/KIRN.exe)
  add_test(NAME static.${build}.exports
           COMMAND ${CMAKE_SOURCE_DIR}/tests/static/check_exports.sh ${exe} ${KW_${build}_MACHINE}
                   ${CMAKE_SOURCE_DIR}/tests/static/exports.txt)
  add_test(NAME static.${build}.image COMMAND ${CMAKE_SOURCE_DIR}/tests/static/check_image.sh ${exe})
  set_tests_properties(static.${build}.exports static.${build}.image PROPERTIES LABELS static TIMEOUT 60)
endforeach()

# Audio tests with signals and drivers set up around the program.
include(${CMAKE_SOURCE_DIR}/cmake/audio-tests.cmake)

# The x86_64 product loaded and driven by our own plug-in host, under its own name and as a .dll. The first
# also writes what its fixed programme renders, for the 32-bit product to match bit for bit.
set(KW_RENDER_X86_64 ${CMAKE_BINARY_DIR}/render-x86_64.raw)
kw_wine_test(vst.testhost.exe ${KW_WIN64_DIR}/tests/testhost.exe ARGS ${KW_WIN64_DIR}/bin/KIRN.exe
             --render ${KW_RENDER_X86_64} TIMEOUT 300 LABELS vst)
set_tests_properties(vst.testhost.exe PROPERTIES FIXTURES_SETUP render)
# The same programme through the native Linux plug-ins, against that rendering: the Linux VST whole, the
# LADSPA and LV2 plug-ins (a rate per instance) its first rate (tests/rigs/plugrender/plugrender.cpp).
add_test(NAME linux.render.lxvst COMMAND plugrender lxvst ${KW_LXVST_DIR}/kirn.so ${KW_RENDER_X86_64})
add_test(NAME linux.render.ladspa COMMAND plugrender ladspa ${KW_LADSPA_DIR}/kirn.so ${KW_RENDER_X86_64})
add_test(NAME linux.render.lv2 COMMAND plugrender lv2 ${KW_LV2_BUNDLE} ${KW_LV2_URI} ${KW_RENDER_X86_64})
set_tests_properties(linux.render.lxvst linux.render.ladspa linux.render.lv2 PROPERTIES FIXTURES_REQUIRED render
                     TIMEOUT 60 LABELS "native;linux")
kw_wine_test(vst.testhost.dll ${KW_WIN64_DIR}/tests/testhost.exe ARGS ${KW_WIN64_DIR}/bin/KIRN.exe --as-dll
             TIMEOUT 300 LABELS vst)
# The entry's first call in a fresh process made by 16 threads at once: each gets an effect that filters;
# with the start-up probe (the product with one counting constructor more), the constructors run once.
kw_wine_test(vst.testhost.entry-threads ${KW_WIN64_DIR}/tests/testhost.exe
             ARGS ${KW_WIN64_DIR}/bin/KIRN.exe --as-dll --entry-threads 16 LABELS vst)
kw_wine_test(vst.testhost.startup-once ${KW_WIN64_DIR}/tests/testhost.exe
             ARGS ${KW_WIN64_DIR}/tests/KIRN_startprobe.exe --as-dll --entry-threads 16 LABELS vst)

# The checks of plug-in validators, part by part, on the product loaded as a .dll: instance and editor
# cycles with flat memory, every opcode with extreme arguments, every rate and block length with parameters
# changing from two threads, hostile input with the audio thread's calls counted. About 15 s in all; the
# thorough level by hand: KW_PLUGCHECK_THOROUGH=1 and a longer time limit (README, "Loading the plug-in").
foreach(part lifecycle opcodes threads hostile)
  kw_wine_test(vst.plugcheck.${part} ${KW_WIN64_DIR}/tests/plugcheck.exe
               ARGS ${KW_WIN64_DIR}/bin/KIRN.exe --as-dll ${part} LABELS vst)
endforeach()

# The node library's fixed programme: the x86_64 build writes its rendering, which the native build (and
# the 32-bit product in the emulated PC, below) must match bit for bit.
set(KW_NODES_X86_64 ${CMAKE_BINARY_DIR}/nodes-x86_64.raw)
kw_wine_test(nodes.render.win64 ${KW_WIN64_DIR}/tests/noderender.exe ARGS --render ${KW_NODES_X86_64} LABELS nodes)
set_tests_properties(nodes.render.win64 PROPERTIES FIXTURES_SETUP noderender)
add_test(NAME nodes.render.native COMMAND noderender --against ${KW_NODES_X86_64})
set_tests_properties(nodes.render.native PROPERTIES FIXTURES_REQUIRED noderender TIMEOUT 120 LABELS "native;nodes")

# A preset file saved and loaded back through the real dialogs by the x86_64 build; the 32-bit product
# loads it in the emulated PC and saves the same bytes.
set(KW_PRESET_X86_64 ${CMAKE_BINARY_DIR}/preset-x86_64.kirn)
kw_wine_test(vst.preset.win64 ${KW_WIN64_DIR}/tests/presetfile.exe ARGS ${KW_PRESET_X86_64} LABELS vst)
set_tests_properties(vst.preset.win64 PROPERTIES FIXTURES_SETUP preset)

# The editor on the display, compared with its composition; its screenshot goes to the build tree.
kw_wine_test(vst.editor.picture ${KW_WIN64_DIR}/tests/editorshot.exe ARGS ${CMAKE_BINARY_DIR}/editor.png LABELS vst)
# Level meters at three levels on the display, compared with their composition; the screenshot goes to the
# build tree.
kw_wine_test(widgets.meter.picture ${KW_WIN64_DIR}/tests/metershot.exe ARGS ${CMAKE_BINARY_DIR}/meters.png LABELS widgets)

# The release archive unpacked in an empty folder: the 64-bit plug-in through the test host, the LV2 bundle
# through lv2file, kwrun on an example.
add_test(NAME release.unpack COMMAND ${CMAKE_SOURCE_DIR}/tests/release/unpack.sh ${CMAKE_BINARY_DIR} ${KW_WINE_BENCH_DIR}
                                     ${KW_RENDER_X86_64})
set_tests_properties(release.unpack PROPERTIES FIXTURES_REQUIRED "bench;render" RESOURCE_LOCK bench TIMEOUT 300
                     LABELS release)
# The release made twice under two umasks into two folders: the same bytes, and nothing of the build's place
# or time in them.
add_test(NAME release.reproducible COMMAND ${CMAKE_SOURCE_DIR}/tests/release/reproducible.sh ${CMAKE_BINARY_DIR})
# The Debian package installed into this machine, used from there by Debian's hosts, and removed. It changes
# the system's plug-in folders, so nothing runs beside it.
add_test(NAME release.package COMMAND ${CMAKE_SOURCE_DIR}/tests/release/package.sh ${CMAKE_BINARY_DIR})
set_tests_properties(release.reproducible PROPERTIES TIMEOUT 300 LABELS release)
set_tests_properties(release.package PROPERTIES TIMEOUT 600 RUN_SERIAL ON SKIP_RETURN_CODE 77 LABELS release)

# The standalone program, end to end.
include(${CMAKE_SOURCE_DIR}/cmake/host-tests.cmake)

# The 32-bit product in the emulated 32-bit PC: the test host and the node programme (their renderings
# against the x86_64 ones), the preset file (against the x86_64 one), the graph, node and audio tests with the test ASIO drivers, and the standalone program. One job, about
# 3 minutes; it waits for the PC's build when scripts/test.sh started one. It runs alone: the emulated
# PC keeps its audio in real time only with both cores to itself (measured: with other tests beside it
# the standalone program's recording lost two thirds of its level), and last, so that the PC's build
# goes on beside the other tests rather than holding them up.
add_test(NAME win32.pc COMMAND ${CMAKE_SOURCE_DIR}/tests/pc/run.sh ${KW_WIN32_DIR} ${KW_RENDER_X86_64}
                                ${KW_NODES_X86_64} ${KW_PRESET_X86_64})
set_tests_properties(win32.pc PROPERTIES FIXTURES_REQUIRED "render;noderender;preset" TIMEOUT 5400 RUN_SERIAL ON COST -1000
                     SKIP_RETURN_CODE 77 LABELS "pc;win32")
