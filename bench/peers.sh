#!/usr/bin/env bash
# The peer benchmark in full: every entry five times, the summary from the medians. Our own plug-ins join
# from the build when it made them (or as given).
#   bench/peers.sh BUILD_DIR [--kirn-ladspa=LIBRARY[:LABEL]] [--kirn-lv2=URI] [--kirn-lv2-bundle=FOLDER] ...
# (or KW_BENCH_LADSPA, KW_BENCH_LV2, KW_BENCH_LV2_BUNDLE in the environment)
set -eu
build=$(cd "$1" && pwd)
shift
if [ -f "$build/ladspa/kirn.so" ]; then
  export KW_BENCH_LADSPA=${KW_BENCH_LADSPA:-$build/ladspa/kirn.so:kirn}
fi
if [ -f "$build/lv2/kirn.lv2/manifest.ttl" ]; then
  export KW_BENCH_LV2_BUNDLE=${KW_BENCH_LV2_BUNDLE:-$build/lv2/kirn.lv2}
  export KW_BENCH_LV2=${KW_BENCH_LV2:-$(sed -n 's/^<\(http[^>]*\)>.*/\1/p' "$build/lv2/kirn.lv2/manifest.ttl" | head -1)}
fi
exec "$build/bench/peer_bench" --benchmark_repetitions=5 --benchmark_min_time=0.5 \
  --benchmark_report_aggregates_only=true "$@"
