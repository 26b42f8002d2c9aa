# The standalone program end to end on the bench: hostctl (a test rig of the Windows build) works its menus,
# kw_signal plays and measures. They use the shared sinks and windows, so they run alone.
set(kirn ${KW_WIN64_DIR}/bin/KIRN.exe)
set(hostctl ${KW_WIN64_DIR}/tests/hostctl.exe)
add_test(NAME win64.host.live
         COMMAND ${CMAKE_SOURCE_DIR}/tests/host/live.sh ${KW_WINE_BENCH_DIR} ${kirn} ${hostctl}
                 $<TARGET_FILE:kw_signal>)
add_test(NAME win64.host.nodevice
         COMMAND ${CMAKE_SOURCE_DIR}/tests/host/nodevice.sh ${KW_WINE_BENCH_DIR} ${kirn} ${hostctl})
add_test(NAME win64.host.asio
         COMMAND ${CMAKE_SOURCE_DIR}/tests/host/asio.sh ${KW_WINE_BENCH_DIR} ${kirn} ${hostctl}
                 ${KW_WIN64_DIR}/tests/kw_test_asio_driver.dll)
set_tests_properties(win64.host.live win64.host.nodevice win64.host.asio PROPERTIES TIMEOUT 180 FIXTURES_REQUIRED bench
                     RUN_SERIAL ON LABELS "wine;audio;host")
# Random commands while the devices stream, about a minute (KW_HOST_BATTERY_SECONDS for a longer round by
# hand; see the script).
add_test(NAME win64.host.battery
         COMMAND ${CMAKE_SOURCE_DIR}/tests/host/battery.sh ${KW_WINE_BENCH_DIR} ${kirn} ${hostctl}
                 ${KW_WIN64_DIR}/tests/kw_test_asio_driver.dll $<TARGET_FILE:kw_signal>)
set_tests_properties(win64.host.battery PROPERTIES TIMEOUT 240 FIXTURES_REQUIRED bench RUN_SERIAL ON
                     LABELS "wine;audio;host")
