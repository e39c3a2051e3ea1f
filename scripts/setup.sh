#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the demo need.
# Idempotent: when everything is present it prints nothing and does nothing.
set -euo pipefail

native_packages=(
  cmake make g++ libgtest-dev
  g++-mingw-w64-i686-posix mingw-w64-i686-dev
  xvfb xdotool x11-utils imagemagick
  fonts-ipafont-gothic fonts-wine locales
  sox lame pulseaudio pulseaudio-utils
  nsis zip unzip wine64
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  clang libfuzzer-14-dev libclang-rt-14-dev
  git osslsigncode openssl python3-yaml
  debootstrap
)
i386_packages=(
  wine wine32:i386
  libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386 libglu1-mesa:i386
  libasound2:i386 libasound2-plugins:i386 libpulse0:i386
  gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
  gstreamer1.0-libav:i386
  libxrandr2:i386 libxinerama1:i386 libxcursor1:i386 libxi6:i386
  libxcomposite1:i386 libxfixes3:i386
)

missing=()
for p in "${native_packages[@]}" "${i386_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine's ANSI code page follows the Unix locale a prefix is made in: the
# Japanese locale gives 932, the Hindi one 65001 (India's locale has no ANSI
# code page), C.UTF-8 (built into the C library) 1252.
for wanted in ja_JP hi_IN; do
  if ! locale -a 2>/dev/null | grep -qi "^${wanted}\.utf8\$"; then
    as_root sed -i "s/^# *\(${wanted}.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${wanted}.UTF-8 UTF-8" /etc/locale.gen || echo "${wanted}.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
  fi
done

# The second Wine of the test rig, Wine 10, in a Debian 13 root of its own.
bash "$(dirname "$0")/setup-wine10.sh"
