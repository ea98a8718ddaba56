#!/usr/bin/env bash
# The battle is the same game on desktop and web: the desktop program and
# the web build's node program print the same autopilot summary for the
# same seeds.
#   same_battle.sh DESKTOP_PROGRAM NODE_PROGRAM_JS [SECONDS] [SEEDS...]
set -euo pipefail
desktop="$1"
web="$2"
seconds="${3:-90}"
shift 3 2>/dev/null || shift $#
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 7)
[ -x "$desktop" ] || { echo "same_battle: no desktop program at $desktop (build the desktop tree first)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for seed in "${seeds[@]}"; do
  args=(--headless --scene GameLevel_00 --autopilot --seconds "$seconds" --seed "$seed")
  a="$("$desktop" --data-dir "$work/d$seed" "${args[@]}" 2>/dev/null | grep '^autopilot')"
  b="$(node --no-experimental-fetch --stack-size=8192 "$web" --data-dir "$work/w$seed" "${args[@]}" 2>/dev/null | grep '^autopilot')"
  if [ "$a" = "$b" ] && [ -n "$a" ]; then
    echo "same: $a"
  else
    echo "differ for seed $seed:"
    echo "  desktop: $a"
    echo "  web:     $b"
    failed=1
  fi
done
exit $failed
