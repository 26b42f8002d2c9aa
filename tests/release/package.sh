#!/usr/bin/env bash
# The Debian package made by scripts/release.sh, as a Linux user installs it: lintian finds no error; its
# dependencies name the package of every library the binaries link; installed with dpkg -i into this
# machine, lv2ls lists the plug-in and sox finds the LADSPA plug-in in its default folder, both filter
# (100 Hz passes, 5 kHz falls below -30 dB with the knob at 1500), and kwrun runs from /usr/bin; removed
# with dpkg -r, none of its files and no folder it made is left. The user guide states the newest glibc and
# libstdc++ versions the Linux files ask for. Needs root (it installs into the system).
#   package.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
[ "$(id -u)" = 0 ] || { echo "package.sh installs a package: run it as root"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$top/tests/linux/measure.sh"

"$top/scripts/release.sh" --no-build --build "$build" "$work/made" >"$work/release.log" || { cat "$work/release.log"; exit 1; }
deb=$(echo "$work"/made/kirn_*.deb)
[ -f "$deb" ] || { echo "FAIL: release.sh made no Debian package"; exit 1; }
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends

lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || fail "lintian reports errors"
cat "$work/lintian"

# Every library a binary links comes from a package the Depends field names.
dpkg-deb -x "$deb" "$work/root"
declared=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | awk '{print $1}')
cache=$(ldconfig -p)
for f in $(cd "$work/root" && find usr -type f \( -name '*.so' -o -path 'usr/bin/*' \)); do
  for lib in $(objdump -p "$work/root/$f" | awk '$1 == "NEEDED" {print $2}'); do
    path=$(printf '%s\n' "$cache" | awk -v l="$lib" '$1 == l && /x86-64/ && !found {print $NF; found = 1}')
    pkg=$( (dpkg -S "$path" || dpkg -S "$(realpath "$path")") 2>/dev/null | awk -F: 'NR == 1 {print $1}') || true
    [ -n "$pkg" ] && printf '%s\n' "$declared" | grep -qxF "$pkg" ||
      fail "/$f links $lib (${pkg:-no package}), which Depends does not name"
  done
done

# The newest symbol versions of the C and C++ libraries that the Linux files ask for, as the guide states them.
newest() {
  for f in $(cd "$work/root" && find usr -type f \( -name '*.so' -o -path 'usr/bin/*' \)); do
    objdump -T "$work/root/$f" | grep -o "$1_[0-9.]*" || true
  done | sed "s/^$1_//" | sort -V | tail -1
}
glibc=$(newest GLIBC) glibcxx=$(newest GLIBCXX)
echo "newest versions asked for: GLIBC_$glibc, GLIBCXX_$glibcxx"
grep -q "glibc $glibc " "$top/docs/user-guide.md" || fail "the user guide does not state glibc $glibc"
grep -q "GLIBCXX_$glibcxx" "$top/docs/user-guide.md" || fail "the user guide does not state GLIBCXX_$glibcxx"

# Installed. dpkg waits for nobody: while apt or another dpkg holds its lock, try again.
dpkg_locked() { local i; for i in $(seq 60); do "$@" >"$work/dpkg.log" 2>&1 && return 0
                  grep -q "lock" "$work/dpkg.log" || break; sleep 5; done; cat "$work/dpkg.log"; return 1; }
# A copy left installed by an earlier run would hide what this one leaves.
dpkg-query -W -f='${Status}' kirn 2>/dev/null | grep -q "ok installed" && dpkg_locked dpkg -r kirn
files=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | sed 's|/$||' | grep -v '^$')
fresh=$(for p in $files; do [ -e "$p" ] || [ -L "$p" ] || echo "$p"; done)
dpkg_locked dpkg -i "$deb" || { echo "FAIL: dpkg -i"; exit 1; }
trap 'dpkg -r kirn >/dev/null 2>&1; rm -rf "$work"' EXIT
uri=$(sed -n 's/^<\(http[^>]*\)>.*/\1/p' /usr/lib/lv2/kirn.lv2/manifest.ttl | head -1)
# (lv2ls's list whole before it is searched: a search that stops at the first match would cut it off.)
listed() { env -u LV2_PATH lv2ls >"$work/lv2ls" && grep -qxF "$uri" "$work/lv2ls"; }
listed || fail "lv2ls does not list $uri"
[ "$(command -v kwrun)" = /usr/bin/kwrun ] || fail "kwrun is not /usr/bin/kwrun"
for f in 100 5000; do
  if [ $f = 100 ]; then range="-0.5 0.5"; else range="-200 -30"; fi
  tone lv2apply $f $range env -u LV2_PATH lv2apply -i "$work/in.wav" -o "$work/out.wav" -c frequency 1500 "$uri"
  tone sox $f $range env -u LADSPA_PATH sox "$work/in.wav" "$work/out.wav" ladspa kirn.so kirn_mono 1 1500
done
tone kwrun 100 -0.5 0.5 kwrun /usr/share/doc/kirn/examples/filter.kw -i "$work/in.wav" -o "$work/out.wav"
tone kwrun 5000 -200 -20 kwrun /usr/share/doc/kirn/examples/filter.kw -i "$work/in.wav" -o "$work/out.wav"

# Removed: nothing of it left, neither its files nor the folders it made.
dpkg_locked dpkg -r kirn || fail "dpkg -r"
trap 'rm -rf "$work"' EXIT
[ "$(dpkg-query -W -f='${Status}' kirn 2>/dev/null)" != "install ok installed" ] || fail "kirn still installed"
for p in $fresh; do [ ! -e "$p" ] && [ ! -L "$p" ] || fail "$p is left after dpkg -r"; done
echo "removed: none of the $(echo $fresh | wc -w) files and folders it brought is left"
if listed; then fail "lv2ls still lists $uri"; fi
echo "$failures failure(s)"
[ $failures -eq 0 ]
