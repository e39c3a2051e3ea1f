#!/usr/bin/env bash
# Signs a Windows program in place with the publisher's certificate
# (Authenticode, SHA-256), naming the product and its home page for Windows'
# prompts. With ONDIRA_SIGN_TIMESTAMP_URL a time-stamp server vouches for the
# signing time; without it the signing time is SOURCE_DATE_EPOCH (when set),
# so that the same source and certificate give the same bytes, and no
# network is needed. scripts/package.sh and the installer's build call it.
#   ONDIRA_SIGN_PFX=<PKCS#12 file> [ONDIRA_SIGN_PASSWORD=...] sign.sh FILE DESCRIPTION URL
set -euo pipefail
file=$1 description=$2 url=$3
signed="$file.signed"
options=(sign -pkcs12 "$ONDIRA_SIGN_PFX" -h sha256 -n "$description" -i "$url")
if [ -n "${ONDIRA_SIGN_TIMESTAMP_URL:-}" ]; then
  options+=(-ts "$ONDIRA_SIGN_TIMESTAMP_URL")
elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  options+=(-time "$SOURCE_DATE_EPOCH")
fi
rm -f "$signed"
# The password goes through a pipe, never on a command line; a key without
# one is read without.
if [ -n "${ONDIRA_SIGN_PASSWORD:-}" ]; then
  printf '%s' "$ONDIRA_SIGN_PASSWORD" |
    osslsigncode "${options[@]}" -readpass - -in "$file" -out "$signed" >/dev/null
else
  osslsigncode "${options[@]}" -in "$file" -out "$signed" </dev/null >/dev/null
fi
mv "$signed" "$file"
