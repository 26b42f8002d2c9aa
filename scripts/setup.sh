#!/usr/bin/env bash
# Installs what the builds and the tests need, only when something is missing (never wine32).
set -eu
packages="cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev g++-mingw-w64-i686 g++-mingw-w64-x86-64
  binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 wine64 wine fonts-wine xvfb xauth x11-utils xdotool
  pulseaudio pulseaudio-utils clang libclang-rt-14-dev valgrind imagemagick qemu-system-x86 debootstrap cpio
  e2fsprogs util-linux
  lv2-dev ladspa-sdk liblilv-dev libsndfile1-dev libsoxr-dev lilv-utils lv2file sordi sox swh-plugins swh-lv2 x42-plugins
  ardour dpkg-dev lintian gnuplot-nox libpng-dev
  libxcb1-dev libxcb-shm0-dev libxcb-xtest0-dev libxcb-res0-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  jalv jackd2 libjack-jackd2-dev"
missing=
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "setup: installing$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
