#!/usr/bin/env bash
# Boot to the first drawn frame of the main menu in a real window: a private X server
# (Xvfb), a returning player's saved progress, and the game started N times with
# --quit-on-scene 2. Prints each run's seconds from the exec to that frame being on
# screen (wall clock, so dynamic loading and the window's creation count) and the median.
#   bench/boot_time.sh [build-dir] [runs] [taskset cpu list, e.g. 0,1]
set -euo pipefail
build="${1:-build}"
runs="${2:-7}"
cpus="${3:-}"
game="$build/dojoflip"
tmp=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
export SDL_AUDIODRIVER=dummy
# A returning player: the boot goes through the loading scene to the menu.
echo '{"prefs": {"FirstOpen": 0, "IsNewB": 1, "IsFirstInstall": 1, "firstUse_1": 1}, "steps": []}' >"$tmp/seed.json"
SDL_VIDEODRIVER=offscreen "$game" --headless --scenario "$tmp/seed.json" --prefs "$tmp/prefs.db" --report /dev/null
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")
times=()
for i in $(seq "$runs"); do
  start=$(date +%s.%N)
  line=$("${pin[@]}" "$game" --prefs "$tmp/prefs.db" --quit-on-scene 2 --quit-after 20 | grep "on screen after" || true)
  [ -n "$line" ] || { echo "run $i: the menu never showed"; exit 1; }
  wall=$(sed -E 's/.*wall clock ([0-9.]+).*/\1/' <<<"$line")
  t=$(python3 -c "print(f'{$wall - $start:.3f}')")
  echo "run $i: $t s  ($line)"
  times+=("$t")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median boot to menu frame: " a[int((NR+1)/2)] " s over " NR " runs"}'
