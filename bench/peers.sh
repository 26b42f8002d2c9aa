#!/usr/bin/env bash
# The peer benchmark in full: every entry five times, the summary from the medians.
#   bench/peers.sh BUILD_DIR [--kirn-ladspa=LIBRARY[:LABEL]] [--kirn-lv2=URI] [--kirn-lv2-bundle=FOLDER] ...
# (or KW_BENCH_LADSPA, KW_BENCH_LV2, KW_BENCH_LV2_BUNDLE in the environment)
set -eu
build=$1
shift
exec "$build/bench/peer_bench" --benchmark_repetitions=5 --benchmark_min_time=0.5 \
  --benchmark_report_aggregates_only=true "$@"
