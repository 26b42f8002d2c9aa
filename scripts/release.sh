#!/usr/bin/env bash
# The release: builds everything (unless --no-build: the builds are taken as they are), then puts what a
# user downloads into a versioned folder and archive beside the build, with the SHA-256 sum of every file.
#   release.sh [--no-build] [OUTDIR]     (OUTDIR: build/release unless given)
# Prints the archive's path last.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build
[ "${1:-}" = --no-build ] && shift || "$top/scripts/build.sh"
out=${1:-$build/release}
version=$(sed -n 's/^project(KIRN VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }
name=KIRN-$version
stage=$out/$name

# Every file the package holds, from where the builds put it.
for f in win32/bin/KIRN.exe win64/bin/KIRN.exe win64/bin/kwrun.exe lv2/kirn.lv2/kirn.so lv2/kirn.lv2/manifest.ttl \
         lv2/kirn.lv2/kirn.ttl ladspa/kirn.so lxvst/kirn.so bin/kwrun; do
  [ -f "$build/$f" ] || { echo "release: $build/$f is missing: build first (scripts/build.sh)" >&2; exit 1; }
done

rm -rf "$stage" "$out/$name.tar.gz"
mkdir -p "$stage"/{windows/x86,windows/x64,linux/ladspa,linux/lxvst,docs}
# Hosts that list only .dll files take the same file under that name.
for arch in x86:win32 x64:win64; do
  dir=$stage/windows/${arch%%:*}
  cp "$build/${arch#*:}/bin/KIRN.exe" "$dir/KIRN.exe"
  cp "$dir/KIRN.exe" "$dir/KIRN.dll"
done
cp "$build/win64/bin/kwrun.exe" "$stage/windows/x64/"
cp -r "$build/lv2/kirn.lv2" "$stage/linux/"
cp "$build/ladspa/kirn.so" "$stage/linux/ladspa/"
cp "$build/lxvst/kirn.so" "$stage/linux/lxvst/"
cp "$build/bin/kwrun" "$stage/linux/"
strip --strip-unneeded "$stage"/linux/kirn.lv2/kirn.so "$stage"/linux/{ladspa,lxvst}/kirn.so "$stage/linux/kwrun"
cp -r "$top/examples" "$stage/"
cp "$top/docs/user-guide.md" "$stage/docs/"
cp "$top/LICENSE" "$stage/"
(cd "$stage" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
# The same archive for the same files: order, owners and times fixed, no time in the compressed stream.
tar -C "$out" --sort=name --owner=0 --group=0 --numeric-owner --mtime='2026-01-01 00:00Z' -cf - "$name" |
  gzip -n9 >"$out/$name.tar.gz"
echo "release: $(du -sh "$out/$name.tar.gz" | cut -f1) in $(find "$stage" -type f | wc -l) files"
echo "$out/$name.tar.gz"
