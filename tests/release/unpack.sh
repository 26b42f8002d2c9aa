#!/usr/bin/env bash
# The release as a user gets it: the archive made by scripts/release.sh from the builds as they are,
# unpacked into an empty folder, its sums checked, then from that folder only: the 64-bit plug-in (its
# .dll name) through the test host under wine64, whose fixed programme must give the x86_64 build's
# samples; the LV2 bundle through lv2file; kwrun on the filter example. The two filter a 100 Hz and a
# 5 kHz tone with the knob at 1500 (cutoff 239.48 Hz): 100 Hz passes, 5 kHz falls below -30 dB.
#   unpack.sh BUILD_DIR BENCH_DIR X86_64_RENDER
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd) bench=$2 render=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

archive=$("$top/scripts/release.sh" --no-build --build "$build" "$work/made" | tail -1)
mkdir "$work/user"
tar -xzf "$archive" -C "$work/user"
pkg=$(echo "$work"/user/KIRN-*)
cd "$pkg"
echo "unpacked $(basename "$archive"): $(find . -type f | wc -l) files"
sha256sum --quiet -c SHA256SUMS || fail "the sums do not match"
for f in windows/x86/KIRN.exe windows/x86/KIRN.dll windows/x64/KIRN.exe windows/x64/KIRN.dll windows/x64/kwrun.exe \
         linux/kirn.lv2/manifest.ttl linux/kirn.lv2/kirn_ui.so linux/ladspa/kirn.so linux/lxvst/kirn.so linux/kwrun docs/user-guide.md LICENSE \
         examples/filter.kw; do
  [ -s "$f" ] || fail "$f is missing"
done
cmp -s windows/x86/KIRN.exe windows/x86/KIRN.dll || fail "the 32-bit .dll is not the .exe"
cmp -s windows/x86/KIRN.exe "$build/win32/bin/KIRN.exe" || fail "the 32-bit product is not the build's"

# The test host loads the packaged .dll as a 64-bit host does.
"$top/scripts/bench.sh" run "$bench" "$build/win64/tests/testhost.exe" "$pkg/windows/x64/KIRN.dll" --against "$render" \
  >"$work/testhost.log" 2>&1 || { cat "$work/testhost.log"; fail "the test host refused the packaged plug-in"; }
grep -E "^(render|[0-9]+ failure)" "$work/testhost.log" || true

source "$top/tests/linux/measure.sh"
uri=$(sed -n 's/^<\(http[^>]*\)>.*/\1/p' linux/kirn.lv2/manifest.ttl | head -1)
[ -n "$uri" ] || fail "no plug-in URI in the manifest"
for f in 100 5000; do
  if [ $f = 100 ]; then range="-0.5 0.5"; else range="-200 -30"; fi
  tone lv2file $f $range env LV2_PATH="$pkg/linux" lv2file -i "$work/in.wav" -o "$work/out.wav" -p frequency:1500 "$uri"
done
# kwrun's filter example runs at 1000 Hz: 100 Hz passes, 5 kHz is far down.
for f in 100 5000; do
  if [ $f = 100 ]; then range="-0.5 0.5"; else range="-200 -20"; fi
  tone kwrun $f $range linux/kwrun examples/filter.kw -i "$work/in.wav" -o "$work/out.wav"
done
echo "$failures failure(s)"
[ $failures -eq 0 ]
