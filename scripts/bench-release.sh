#!/usr/bin/env bash
# Figures of the release build, as medians over several runs in a clone of
# this commit: scripts/package.sh from a clean clone (configure, build of
# the two programs, installer, ZIP, manifests), the same again on the built
# tree with a throwaway certificate (signing and packaging alone), and the
# sizes of what it leaves in out/dist.
#   scripts/bench-release.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
work="$root/build/bench-release"
clone="$work/clone"

median() { sort -n | awk '{v[NR]=$1} END {printf "%.1f", NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
now() { date +%s.%N; }

rm -rf "$work"
mkdir -p "$work"
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 30 -subj "/CN=Ondira bench" \
  -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/bench.pfx" -passout pass:
git clone -q --no-checkout "$root" "$clone"
git -C "$clone" checkout -q "$(git -C "$root" rev-parse HEAD)"

clean=() signed=()
for run in $(seq 1 "$runs"); do
  rm -rf "$clone/build" "$clone/out"
  start=$(now)
  bash "$clone/scripts/package.sh" >/dev/null
  clean+=("$(echo "$(now) - $start" | bc)")
  start=$(now)
  ONDIRA_SIGN_PFX="$work/bench.pfx" bash "$clone/scripts/package.sh" >/dev/null
  signed+=("$(echo "$(now) - $start" | bc)")
done
echo "package.sh from a clean clone: $(printf '%s\n' "${clean[@]}" | median) s;" \
  "signed, on the built tree: $(printf '%s\n' "${signed[@]}" | median) s (medians of $runs)"
(cd "$clone/out/dist" && unzip -q Ondira-*.zip && stat -c '%n: %s bytes' Ondira-*-setup.exe Ondira-*.zip Ondira-*/Ondira.*)
