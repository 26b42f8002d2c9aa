#!/usr/bin/env bash
# The release: builds everything (unless --no-build: the builds are taken as they are), then puts what a
# user downloads into a versioned folder and archive beside the build, with the SHA-256 sum of every file, and
# the Linux files as a Debian package (scripts/release-deb.sh).
#   release.sh [--no-build] [--build BUILD_DIR] [OUTDIR]
# BUILD_DIR: the build to package (build/ unless given); OUTDIR: BUILD_DIR/release unless given.
# The archive is the same, byte for byte, for the same commit and builds, whatever the umask and the
# folders: its times are the commit's (SOURCE_DATE_EPOCH when set), its modes and owners fixed.
# Prints the archive's path last.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build
no_build=
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) no_build=1; shift ;;
    --build) build=$(realpath -m "$2"); shift 2 ;;
    *) break ;;
  esac
done
[ -n "$no_build" ] || "$top/scripts/build.sh" "$build"
out=${1:-$build/release}
version=$(sed -n 's/^project(KIRN VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || true)}
[ -n "$epoch" ] || { echo "release: no commit to take the time from: set SOURCE_DATE_EPOCH" >&2; exit 1; }
export SOURCE_DATE_EPOCH=$epoch
name=KIRN-$version
stage=$out/$name

# Every file the package holds, from where the builds put it.
for f in win32/bin/KIRN.exe win64/bin/KIRN.exe win64/bin/kwrun.exe lv2/kirn.lv2/kirn.so lv2/kirn.lv2/kirn_ui.so \
         lv2/kirn.lv2/manifest.ttl lv2/kirn.lv2/kirn.ttl ladspa/kirn.so lxvst/kirn.so bin/kwrun; do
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
strip --strip-unneeded --remove-section=.comment "$stage"/linux/kirn.lv2/{kirn,kirn_ui}.so "$stage"/linux/{ladspa,lxvst}/kirn.so \
  "$stage/linux/kwrun"
cp -r "$top/examples" "$stage/"
cp "$top/docs/user-guide.md" "$stage/docs/"
cp "$top/LICENSE" "$stage/"
# Modes as a user expects them whatever the umask the copies were made under: programs and folders 755,
# the rest 644.
chmod -R u=rwX,go=rX "$stage"
(cd "$stage" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
chmod 644 "$stage/SHA256SUMS"
# The same archive for the same files: order, owners, modes and times fixed, no time in the compressed stream.
tar -C "$out" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" --format=gnu -cf - "$name" |
  gzip -n9 >"$out/$name.tar.gz"
# The Linux files as a Debian package beside it.
deb=$("$top/scripts/release-deb.sh" "$stage" "$out" "$version")
echo "release: $(du -sh "$out/$name.tar.gz" | cut -f1) in $(find "$stage" -type f | wc -l) files; $(du -sh "$deb" | cut -f1) $deb"
echo "$out/$name.tar.gz"
