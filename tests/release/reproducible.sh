#!/usr/bin/env bash
# The release is reproducible: scripts/release.sh run twice on the same builds, under the umasks 022 and 002
# and into different folders, makes the same archive and the same Debian package byte for byte; and what it
# ships says nothing of where it was built: no file holds the checkout's or the build's folder, the Windows
# files carry no link time and no debugging sections, and keep the base relocations and exports the
# product's entry needs. (Two checkouts in different folders built apart give the same archive too; that
# takes two whole builds, so it is shown by hand: README, "The release".)
#   reproducible.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for run in 022:first 002:second/folder; do
  (umask "${run%%:*}" && "$top/scripts/release.sh" --no-build --build "$build" "$work/${run#*:}" >/dev/null)
done
for made in "$work"/first/KIRN-*.tar.gz "$work"/first/kirn_*.deb; do
  again=$work/second/folder/$(basename "$made")
  if cmp -s "$made" "$again"; then
    echo "$(basename "$made"): the same under both umasks, sha256 $(sha256sum "$made" | cut -c1-64)"
  else
    fail "$(basename "$made") differs between the two runs"
    diff <(tar -tvzf "$made" 2>/dev/null || dpkg-deb -c "$made") \
         <(tar -tvzf "$again" 2>/dev/null || dpkg-deb -c "$again") | head -10 || true
  fi
done

mkdir "$work/user"
tar -xzf "$work"/first/KIRN-*.tar.gz -C "$work/user"
pkg=$(echo "$work"/user/KIRN-*)
for folder in "$top" "$build"; do
  held=$(grep -rlF -- "$folder" "$pkg" || true)
  [ -z "$held" ] || fail "these files hold the folder $folder: $(echo $held | sed "s|$pkg/||g")"
done
for exe in "$pkg"/windows/*/*.exe; do
  name=${exe#"$pkg"/}
  head=$(x86_64-w64-mingw32-objdump -p "$exe")
  # The COFF header's time stamp, 8 bytes into the PE header (whose place the DOS header gives at 0x3c).
  pe=$(od -An -tu4 -j60 -N4 "$exe")
  stamp=$(od -An -tu4 -j$((pe + 8)) -N4 "$exe")
  [ "$stamp" -eq 0 ] || fail "$name carries the link time $(date -u -d "@$stamp")"
  debug=$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}')
  [ -z "$debug" ] || fail "$name has debugging sections:" $debug
  relocs=$(printf '%s\n' "$head" | awk '/Base Relocation Directory/ {print $4}')
  case $relocs in ''|00000000) fail "$name has no base relocations" ;; esac
done
for exe in "$pkg"/windows/*/KIRN.exe; do
  exports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep -c '\]')
  [ "$exports" -gt 1 ] || fail "${exe#"$pkg"/} has no exports"
done
echo "$failures failure(s)"
[ $failures -eq 0 ]
