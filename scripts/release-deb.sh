#!/usr/bin/env bash
# The Debian package of the Linux files, made by release.sh from its staged release folder: kwrun in
# /usr/bin with its manual page, the plug-ins where Debian's hosts look (/usr/lib/lv2, /usr/lib/ladspa,
# /usr/lib/lxvst), the user guide, the examples and the copyright in /usr/share/doc/kirn. Its dependencies
# are those of the libraries the binaries link, as dpkg-shlibdeps finds them. The same files and
# SOURCE_DATE_EPOCH give the same bytes.
#   release-deb.sh STAGE OUTDIR VERSION      prints the package's path
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
stage=$1 out=$2 version=$3
: "${SOURCE_DATE_EPOCH:?release-deb: SOURCE_DATE_EPOCH is not set}"
arch=$(dpkg --print-architecture)
maintainer="Tembrix <kirn@tembrix.example>"
deb=$out/kirn_${version}_$arch.deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root doc=$work/root/usr/share/doc/kirn

mkdir -p "$root"/usr/{bin,lib/lv2,lib/ladspa,lib/lxvst} "$doc" "$root/DEBIAN"
cp "$stage/linux/kwrun" "$root/usr/bin/"
cp -r "$stage/linux/kirn.lv2" "$root/usr/lib/lv2/"
cp "$stage/linux/ladspa/kirn.so" "$root/usr/lib/ladspa/"
# Debian's sox looks for LADSPA plug-ins in the multiarch folder only (/usr/lib/x86_64-linux-gnu/ladspa),
# where other hosts do not look: the plug-in is found there too, through a link.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
mkdir -p "$root/usr/lib/$multiarch/ladspa"
ln -s ../../ladspa/kirn.so "$root/usr/lib/$multiarch/ladspa/kirn.so"
cp "$stage/linux/lxvst/kirn.so" "$root/usr/lib/lxvst/"
cp -r "$stage/examples" "$doc/"
gzip -n9 <"$stage/docs/user-guide.md" >"$doc/user-guide.md.gz"
mkdir -p "$root/usr/share/man/man1"
gzip -n9 <"$top/docs/kwrun.1" >"$root/usr/share/man/man1/kwrun.1.gz"
# The licence in Debian's machine-readable form: its own text (up to the notes on others' work) indented,
# empty lines as " .".
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: KIRN"
  echo "Upstream-Contact: $maintainer"
  echo
  echo "Files: *"
  echo "Copyright: $(sed -n 's/^Copyright (c) //p' "$stage/LICENSE" | head -1)"
  echo "License: Expat"
  awk '/^Permission is hereby granted/ {on = 1} /^-----/ {on = 0} on' "$stage/LICENSE" |
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' | sed -e 's/^$/./' -e 's/^/ /'
} >"$doc/copyright"
cat >"$work/changelog" <<END
kirn ($version) unstable; urgency=medium

  * Release $version.

 -- $maintainer  $(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")
END
gzip -n9 <"$work/changelog" >"$doc/changelog.gz"

# Plug-ins are loaded, not run: 644; the program and the folders 755.
find "$root" -type d -exec chmod 755 {} +
find "$root/usr" -type f -exec chmod 644 {} +
chmod 755 "$root/usr/bin/kwrun"

# dpkg-shlibdeps reads the package's name from a debian/control.
mkdir "$work/src" "$work/src/debian"
printf 'Source: kirn\nMaintainer: %s\n\nPackage: kirn\nArchitecture: any\n' "$maintainer" >"$work/src/debian/control"
binaries=$(cd "$root" && find usr -type f \( -name '*.so' -o -path 'usr/bin/*' \) | LC_ALL=C sort)
depends=$(cd "$work/src" && dpkg-shlibdeps -O $(printf -- "-e$root/%s " $binaries) 2>"$work/shlibdeps.log" |
          sed -n 's/^shlibs:Depends=//p') || { cat "$work/shlibdeps.log" >&2; exit 1; }
[ -n "$depends" ] || { echo "release-deb: dpkg-shlibdeps found no dependencies" >&2; cat "$work/shlibdeps.log" >&2; exit 1; }
# The editors' lettering: a font no library names.
depends="$depends, fonts-dejavu-core"

cat >"$root/DEBIAN/control" <<END
Package: kirn
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --apparent-size "$root/usr" | cut -f1)
Depends: $depends
Section: sound
Priority: optional
Homepage: https://www.tembrix.example/plugins/kirn
Description: third-order Butterworth low-pass filter (LV2, LADSPA, Linux VST)
 KIRN is a low-pass audio effect with one cutoff knob (20 Hz to 10 kHz) and
 an on/off button that crossfades without a click. This package holds it as
 LV2, LADSPA (labels kirn and kirn_mono) and Linux VST 2.4 plug-ins, and
 kwrun, which runs the effect's processing graphs over sound files.
END
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
