#!/usr/bin/env bash
# Makes, once, the Debian 13 root that holds the second Wine of the test rig
# (Wine 10 with 32-bit Mesa, GLU, GStreamer's MP3 plugins, the pulse client,
# the fonts and the locales the tests use), outside the clone at
# ONDIRA_WINE10_ROOT. The root is built beside its final place and renamed
# into it only when complete, so an interrupted run leaves nothing that a
# later run would take for made: that run starts again from nothing.
# Idempotent: when the root is there it prints nothing and does nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine10-root.sh"

root=$ONDIRA_WINE10_ROOT
partial="$root.partial"
suite=trixie
[ -f "$root/$ONDIRA_WINE10_MARKER" ] && exit 0

packages=(
  wine wine32:i386
  libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386 libglu1-mesa:i386
  libasound2t64:i386 libasound2-plugins:i386 libpulse0:i386
  gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
  gstreamer1.0-libav:i386
  libxrandr2:i386 libxinerama1:i386 libxcursor1:i386 libxi6:i386
  libxcomposite1:i386 libxfixes3:i386 libxrender1:i386 libxext6:i386
  libxxf86vm1:i386 libfreetype6:i386 libfontconfig1:i386
  fonts-ipafont-gothic fonts-wine locales
)

# The Debian archive this machine installs from: the first source, in either
# of apt's formats, that serves this machine's own release.
debian_mirror() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  {
    # One-line sources: "deb [options] URI SUITE COMPONENTS...".
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed -e 's/#.*//' -e 's/\[[^]]*\]//' |
      awk -v want="$codename" '$1 == "deb" && $3 == want { print $2 }'
    # Stanzas of deb822 sources: "Types:", "URIs:", "Suites:", "Enabled:".
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
      awk -v want="$codename" '
        function flush() {
          if (types ~ /(^| )deb( |$)/ && enabled != "no" && (" " suites " ") ~ (" " want " ")) {
            split(uris, u, " "); print u[1]
          }
          types = uris = suites = enabled = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        { key = tolower($1); $1 = ""; sub(/^ +/, "") }
        key == "types:" { types = $0 }
        key == "uris:" { uris = $0 }
        key == "suites:" { suites = $0 }
        key == "enabled:" { enabled = tolower($0) }
        END { flush() }'
  } | head -n 1
}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

mirror=$(debian_mirror)
[ -n "$mirror" ] || { echo "setup-wine10: no Debian source in /etc/apt to take the mirror from" >&2; exit 1; }
echo "setup-wine10: making the Debian 13 root with Wine 10 at $root"
started=$(date +%s)

# Stay on this file system: nothing is ever mounted inside the root outside
# a private mount namespace, but a stray bind mount must never be emptied.
as_root rm -rf --one-file-system "$partial"
as_root mkdir -p "$(dirname "$root")"
as_root debootstrap --variant=minbase --include=ca-certificates "$suite" "$partial" "$mirror" \
  >"$(dirname "$root")/debootstrap.log" 2>&1 ||
  { echo "setup-wine10: debootstrap failed, see $(dirname "$root")/debootstrap.log" >&2; exit 1; }

as_root cp /etc/resolv.conf "$partial/etc/resolv.conf"
# A mirror that is a dated copy of the archive serves Release files whose
# validity has run out.
echo 'Acquire::Check-Valid-Until "false";' | as_root tee "$partial/etc/apt/apt.conf.d/90ondira" >/dev/null
# The Japanese and Hindi locales, named with ".UTF-8" as on the machine
# itself: Debian 13 lists the Hindi one without it, and a locale that is not
# generated leaves Wine in the C locale.
printf 'ja_JP.UTF-8 UTF-8\nhi_IN.UTF-8 UTF-8\n' | as_root tee -a "$partial/etc/locale.gen" >/dev/null

inside() {
  as_root unshare --mount --propagation private -- sh -c '
    mount -t proc proc "$1/proc" && shift && chroot "$@"' sh "$partial" "$partial" "$@"
}
inside dpkg --add-architecture i386
inside env DEBIAN_FRONTEND=noninteractive apt-get update -qq
inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${packages[@]}" >"$(dirname "$root")/apt.log" 2>&1 ||
  { echo "setup-wine10: installing Wine 10 failed, see $(dirname "$root")/apt.log" >&2; exit 1; }
inside locale-gen >/dev/null
inside apt-get clean
for wanted in ja_JP.utf8 hi_IN.utf8; do
  inside locale -a | grep -qx "$wanted" || { echo "setup-wine10: locale $wanted missing" >&2; exit 1; }
done

as_root touch "$partial/$ONDIRA_WINE10_MARKER"
as_root rm -rf --one-file-system "$root"
as_root mv "$partial" "$root"
echo "setup-wine10: made in $(($(date +%s) - started)) s, $(du -sh --one-file-system "$root" | cut -f1)"
