#!/usr/bin/env bash
# What a phone downloads to play: every file of the web site, raw and
# gzipped (as the server sends it), and the totals.
#   bench/web/sizes.sh [SITE_DIR]
set -euo pipefail
site="${1:-build-web/site}"
raw=0
packed=0
printf '%-22s %12s %12s\n' file bytes gzip
for f in "$site"/*; do
  r=$(stat -c %s "$f")
  g=$(gzip -9c "$f" | wc -c)
  raw=$((raw + r))
  packed=$((packed + g))
  printf '%-22s %12d %12d\n' "$(basename "$f")" "$r" "$g"
done
printf '%-22s %12d %12d\n' total "$raw" "$packed"
printf 'total gzip: %.2f MB\n' "$(echo "$packed / 1000000" | bc -l)"
