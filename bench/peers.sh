#!/usr/bin/env bash
# The peer benchmark in full: every entry five times on noise and on silence, the summary from the
# medians, then lilv's lv2bench on our LV2 plug-in and swh's. Our own plug-ins join from the build when it
# made them (or as given).
#   bench/peers.sh BUILD_DIR [--kirn-ladspa=LIBRARY[:LABEL]] [--kirn-ladspa-stereo=LIBRARY[:LABEL]]
#                  [--kirn-lv2=URI] [--kirn-lv2-stereo=URI] [--kirn-lv2-bundle=FOLDER] ...
# (or KW_BENCH_LADSPA, KW_BENCH_LADSPA_STEREO, KW_BENCH_LV2, KW_BENCH_LV2_STEREO, KW_BENCH_LV2_BUNDLE in
# the environment)
set -eu
build=$(cd "$1" && pwd)
shift
if [ -f "$build/ladspa/kirn.so" ]; then
  export KW_BENCH_LADSPA=${KW_BENCH_LADSPA:-$build/ladspa/kirn.so:kirn}
  export KW_BENCH_LADSPA_STEREO=${KW_BENCH_LADSPA_STEREO:-$build/ladspa/kirn.so:kirn_stereo}
fi
if [ -f "$build/lv2/kirn.lv2/manifest.ttl" ]; then
  export KW_BENCH_LV2_BUNDLE=${KW_BENCH_LV2_BUNDLE:-$build/lv2/kirn.lv2}
  uris=$(sed -n 's/^<\(http[^>]*\)>.*/\1/p' "$build/lv2/kirn.lv2/manifest.ttl")
  export KW_BENCH_LV2=${KW_BENCH_LV2:-$(echo "$uris" | grep -v -- '-stereo$' | head -1)}
  export KW_BENCH_LV2_STEREO=${KW_BENCH_LV2_STEREO:-$(echo "$uris" | grep -- '-stereo$' | head -1)}
fi
status=0
"$build/bench/peer_bench" --benchmark_repetitions=5 --benchmark_min_time=0.5 \
  --benchmark_report_aggregates_only=true "$@" || status=$?

# lilv's own benchmark, which feeds silence: our LV2 plug-in and swh's buttlow_iir, blocks of 512, 10 s
# at 48 kHz each, the median of five runs (lv2bench's wall-clock time).
swh=http://plugin.org.uk/swh-plugins/buttlow_iir
if command -v lv2bench >/dev/null && [ -n "${KW_BENCH_LV2:-}" ]; then
  path=/usr/lib/lv2; [ -n "${KW_BENCH_LV2_BUNDLE:-}" ] && path=$(dirname "$KW_BENCH_LV2_BUNDLE"):$path
  median() {  # URI: ns per sample
    for _ in 1 2 3 4 5; do LV2_PATH=$path lv2bench -b 512 -n 480000 "$1" | awk '{ print $1 / 480000 * 1e9 }'; done |
      sort -n | sed -n 3p
  }
  ours=$(median "$KW_BENCH_LV2"); theirs=$(median $swh)
  if [ -z "$ours" ] || [ -z "$theirs" ]; then echo "lv2bench: no time for our plug-in or for swh's (${ours:-none}, ${theirs:-none})"; exit 1; fi
  printf '\nlv2bench (silence), block 512\n\n| entry | ns / sample | x swh buttlow_iir |\n|---|---:|---:|\n'
  awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "| kirn_lv2 | %.2f | %.2f |\n| swh_buttlow_iir_lv2 | %.2f | 1.00 |\n", o, o / t, t }'
fi
exit $status
