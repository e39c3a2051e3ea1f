#!/usr/bin/env bash
# The release as people get it, signed and reproducible:
#  - two clones of this commit, in folders of different depth, with different
#    umasks and file times, each run scripts/package.sh signing with the same
#    throwaway self-signed code-signing certificate made here with openssl:
#    both programs, the installer and the ZIP must come out byte for byte the
#    same (on a difference the test shows what differs);
#  - osslsigncode verify, with that certificate as the trusted root, passes
#    for both programs as the ZIP holds them, the installer, and the
#    uninstaller and programs as the installer writes them under Wine; it
#    fails for an unsigned program, a signed file with one byte changed, and
#    a signed file checked against another root;
#  - out/dist/SHA256SUMS checks the installer, the ZIP and, unpacked, the
#    programs;
#  - the signing step alone takes a key without a password, and fails on a
#    wrong one without touching the file;
#  - the ZIP and the folder the installer fills carry LICENSE.txt (the
#    repository's LICENSE) and THIRD-PARTY-NOTICES.txt (the list the build
#    makes, which the repository's copy must match); the uninstaller
#    removes both;
#  - package.sh refuses a version without a section in CHANGELOG.md, and a
#    release with another home page carries it into the settings dialog's
#    その他の作品, the read-me and the manifests.
# Prints how long each package.sh took. Called by scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/release-test"
commit=$(git -C "$root" rev-parse HEAD)

failures=0
expect() {  # DESCRIPTION ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then
    echo "  ok    $1"
  else
    echo "  FAIL  $1: got '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}

rm -rf "$work"
mkdir -p "$work"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" targets installed_saver_test >/dev/null

# The publisher's throwaway certificate and key, and another root.
make_certificate() {  # NAME
  openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 30 -subj "/CN=Ondira test $1" \
    -addext extendedKeyUsage=codeSigning -addext keyUsage=critical,digitalSignature \
    -keyout "$work/$1.key" -out "$work/$1.pem" 2>/dev/null
}
make_certificate publisher
make_certificate other
openssl pkcs12 -export -inkey "$work/publisher.key" -in "$work/publisher.pem" \
  -out "$work/publisher.pfx" -passout pass:throwaway
export ONDIRA_SIGN_PFX="$work/publisher.pfx" ONDIRA_SIGN_PASSWORD=throwaway
unset ONDIRA_SIGN_TIMESTAMP_URL SOURCE_DATE_EPOCH

# A clone of this commit at FOLDER, packaged under UMASK, its files dated
# DATE; prints the seconds package.sh took.
package_clone() {  # FOLDER UMASK DATE
  (
    umask "$2"
    git clone -q --no-checkout "$root" "$1"
    git -C "$1" checkout -q "$commit"
    find "$1" -path "$1/.git" -prune -o -exec touch -h -d "$3" {} +
    local start=$SECONDS
    bash "$1/scripts/package.sh" >"$1.log" 2>&1 || { cat "$1.log"; exit 1; }
    echo $((SECONDS - start))
  )
}
echo "== two signed packages from two clones"
one="$work/a"
two="$work/deeper/by/three/b"
mkdir -p "$(dirname "$two")"
seconds_one=$(package_clone "$one" 022 "2001-02-03 04:05:06")
seconds_two=$(package_clone "$two" 077 "2024-06-07 08:09:10")
echo "  package.sh took $seconds_one s and $seconds_two s"
for clone in "$one" "$two"; do
  (cd "$clone/out/dist" && unzip -q Ondira-*.zip)
done

expect "the same SHA256SUMS" "$(cat "$two/out/dist/SHA256SUMS")" "$(cat "$one/out/dist/SHA256SUMS")"
# On a difference: the PE headers of the programs, the ZIP's listing and the
# first differing bytes of each file that differs.
while read -r sum name; do
  a="$one/out/dist/$name" b="$two/out/dist/$name"
  cmp -s "$a" "$b" && continue
  echo "  -- $name differs"
  case "$name" in
    *.zip) diff <(zipinfo -v "$a" | tail -n +2) <(zipinfo -v "$b" | tail -n +2) | head -40 || true ;;
    *) diff <(i686-w64-mingw32-objdump -p "$a" | tail -n +3) <(i686-w64-mingw32-objdump -p "$b" | tail -n +3) |
         head -40 || true ;;
  esac
  echo "  first differing bytes (offset, octal values):"
  cmp -l "$a" "$b" | head -10 || true
done <"$one/out/dist/SHA256SUMS"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$one/build/release/CMakeCache.txt")
expect "SHA256SUMS lists the installer, the ZIP and both programs" \
  "$(cut -d' ' -f3 "$one/out/dist/SHA256SUMS" | tr '\n' ' ')" \
  "Ondira-$version-setup.exe Ondira-$version.zip Ondira-$version/Ondira.scr Ondira-$version/Ondira.dll "
expect "SHA256SUMS checks them" \
  "$(cd "$one/out/dist" && sha256sum --quiet -c SHA256SUMS >/dev/null 2>&1 && echo checks)" checks

echo "== signatures"
dist="$one/out/dist"
setup="$dist/Ondira-$version-setup.exe"
release="$dist/Ondira-$version"
verifies() {  # FILE [ROOT]: "verifies" or "fails"
  osslsigncode verify -CAfile "${2:-$work/publisher.pem}" -in "$1" >"$work/verify.log" 2>&1 &&
    echo verifies || echo fails
}
expect "the installer verifies" "$(verifies "$setup")" verifies
expect "the ZIP's Ondira.scr verifies" "$(verifies "$release/Ondira.scr")" verifies
expect "the ZIP's Ondira.dll verifies" "$(verifies "$release/Ondira.dll")" verifies
cp "$setup" "$work/changed.exe"
printf '\x5a' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
expect "the changed byte is a change" "$(cmp -s "$setup" "$work/changed.exe" && echo same)" ""
# Files that must not verify.
while IFS='|' read -r description file trusted; do
  expect "fails: $description" "$(verifies "$file" "$trusted")" fails
done <<EOF_NEGATIVES
an unsigned program|$one/build/release/bin/Ondira.scr|$work/publisher.pem
the installer with one byte changed|$work/changed.exe|$work/publisher.pem
the installer against another root|$setup|$work/other.pem
EOF_NEGATIVES

# The signing step on its own: a key without a password signs; a wrong
# password fails and leaves the file as it was.
openssl pkcs12 -export -inkey "$work/publisher.key" -in "$work/publisher.pem" \
  -out "$work/no-password.pfx" -passout pass:
cp "$one/build/release/bin/Ondira.dll" "$work/no-password.exe"
ONDIRA_SIGN_PFX="$work/no-password.pfx" ONDIRA_SIGN_PASSWORD="" \
  bash "$root/scripts/sign.sh" "$work/no-password.exe" Ondira https://ondira.example/ >/dev/null 2>&1 || true
expect "a key without a password signs" "$(verifies "$work/no-password.exe")" verifies
cp "$one/build/release/bin/Ondira.dll" "$work/wrong-password.exe"
ONDIRA_SIGN_PASSWORD=wrong bash "$root/scripts/sign.sh" "$work/wrong-password.exe" Ondira \
  https://ondira.example/ >/dev/null 2>&1 && rc=0 || rc=$?
expect "a wrong password fails, the file unchanged" \
  "$([ "$rc" -ne 0 ] && cmp -s "$one/build/release/bin/Ondira.dll" "$work/wrong-password.exe" && echo so)" so

# The uninstaller exists only as the installer writes it: install, for the
# current user, in a fresh prefix.
. "$root/scripts/wine-rig.sh"
trap ondira_end_rig EXIT
unset DISPLAY
ondira_start_display 1024x768
ondira_prepare_prefix "$work/prefix" win32
# No persistent server, so that `wineserver -w` sees the install end.
wineserver -k
wine "$setup" /S /CurrentUser
wineserver -w
installed=$(find "$WINEPREFIX/drive_c/users" -path '*/Programs/Ondira' -type d)
for program in Ondira-uninstall.exe Ondira.scr Ondira.dll; do
  expect "the installed $program verifies" "$(verifies "$installed/$program")" verifies
done

echo "== the licence and the third-party notices"
# A shipped text as the repository keeps it: no byte-order mark, Unix line ends.
as_in_repository() { sed '1s/^\xef\xbb\xbf//; s/\r$//' "$1"; }
for text in LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  expect "the ZIP's $text and the installed one are the same" \
    "$(cmp -s "$release/$text" "$installed/$text" && echo same)" same
  expect "$text has Windows line ends" "$(grep -c $'\r$' "$release/$text")" "$(wc -l <"$release/$text")"
done
expect "LICENSE.txt is the repository's MIT licence" \
  "$(as_in_repository "$release/LICENSE.txt" | cmp -s - "$root/LICENSE" && echo same)" same
expect "THIRD-PARTY-NOTICES.txt is the repository's copy" \
  "$(as_in_repository "$release/THIRD-PARTY-NOTICES.txt" | cmp -s - "$root/THIRD-PARTY-NOTICES.txt" && echo same)" same
expect "the notices name the static libraries" \
  "$(grep -o -w -e 'libstdc++\.a' -e 'libgcc\.a' -e 'libpthread\.a' -e 'libmingwex\.a' "$release/THIRD-PARTY-NOTICES.txt" | sort -u | tr '\n' ' ')" \
  "libgcc.a libmingwex.a libpthread.a libstdc++.a "
# A library the list does not know (a host archive, from a Debian package)
# stops it rather than ship unlisted.
printf '%s\n' 'Archive member included to satisfy reference by file (symbol)' '' \
  '/usr/lib/x86_64-linux-gnu/libc_nonshared.a(atexit.oS)' >"$work/Unknown.exe.map"
python3 "$root/scripts/third-party-notices.py" "$work/Unknown.exe.map" >/dev/null 2>"$work/unknown.log" &&
  rc=0 || rc=$?
expect "a library no component lists stops the notices" \
  "$rc $(grep -c 'libc_nonshared.a, which no component lists' "$work/unknown.log")" "1 1"
wine "$installed/Ondira-uninstall.exe" /S
wineserver -w
expect "the uninstaller removes them and the folder" "$(ls -A "$installed" 2>/dev/null | tr '\n' ' ')" ""

echo "== the publisher's settings"
# The version needs its changelog section; nothing is built without one.
bash "$one/scripts/package.sh" -DONDIRA_VERSION=9.8.7 >"$work/no-section.log" 2>&1 && rc=0 || rc=$?
expect "package.sh refuses a version without a changelog section" \
  "$rc $(grep -c 'CHANGELOG.md has no section for version 9.8.7' "$work/no-section.log")" "1 1"
expect "and builds nothing" "$(ls "$one/out/dist" | grep -c 9.8.7)" 0
# Another home page, and an installer address of its own.
other=https://other.example/ondira/
bash "$one/scripts/package.sh" -DONDIRA_HOME_PAGE="$other" \
  -DONDIRA_INSTALLER_URL='https://downloads.example/{version}/{file}' >"$work/other.log" 2>&1 ||
  cat "$work/other.log"
manifests=$(echo "$dist"/winget/manifests/*/*/*/"$version")
expect "the manifests' package and publisher addresses" \
  "$(sed -n 's/^\(Package\|Publisher\)Url: //p' "$manifests"/*.locale.*.yaml | sort -u)" "$other"
expect "the manifests' installer address" \
  "$(sed -n 's/^ *InstallerUrl: //p' "$manifests"/*.installer.yaml | sort -u)" \
  "https://downloads.example/$version/Ondira-$version-setup.exe"
expect "the read-me names the version and the home page" \
  "$(unzip -p "$dist/Ondira-$version.zip" "Ondira-$version/readme.txt" | iconv -f CP932 -t UTF-8 |
    grep -c -e "^Ondira スクリーン セーバー $version" -e "^ホームページ: $other")" 2
wine "$setup" /S /CurrentUser
wineserver -w
ONDIRA_INSTALLED_FOLDER=$(winepath -w "$installed") ONDIRA_HOME_PAGE=$other \
  wine "$root/build/win32/bin/installed_saver_test.exe" --gtest_filter='*HomePage*' \
  >"$work/home_page.txt" 2>&1 && rc=0 || rc=$?
sed -n 's/^\[ *\(OK\|FAILED\) *\]/    &/p; /Failure/,/^\[/p' "$work/home_page.txt"
expect "the settings dialog's その他の作品 opens the other home page" "$rc" 0

if [ "$failures" -ne 0 ]; then
  echo "release tests: $failures failed"
  exit 1
fi
echo "release tests: all passed"
