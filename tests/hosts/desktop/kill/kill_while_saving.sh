#!/usr/bin/env bash
# Kills the real game at random moments while it saves, again and again, and checks that what is
# left on disk always reads as a whole document: the state before the last save or after it.
# Each run starts the game on its own X display with HOME in a fresh folder, clicks the language
# button over and over (every click stores the choice at once), and sends SIGKILL after a random
# wait. Usage: kill_while_saving.sh GAME [ROUNDS]. Skips (exit 77) without xvfb-run or xdotool.
set -euo pipefail

game=${1:?usage: kill_while_saving.sh GAME [ROUNDS]}
rounds=${2:-200}
for tool in xvfb-run xdotool python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done

if [ -z "${KILL_TEST_INNER:-}" ]; then
  export KILL_TEST_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
file=$home/.local/share/quorvane/settings.json
export HOME=$home ALSOFT_DRIVERS=null LANG=en_US.UTF-8

# The whole document parses and names a language the game has; prints that language.
check() {
  python3 - "$1" <<'PY'
import json, sys
codes = {"ko", "en", "ja", "zh", "es", "fr", "de", "pt", "ru", "it"}
with open(sys.argv[1], encoding="utf-8") as f:
    doc = json.load(f)
assert isinstance(doc, dict), "not an object"
assert doc.get("lang") in codes, f"lang is {doc.get('lang')!r}"
print(doc["lang"])
PY
}

changed=0
retries=0
previous=""
for ((round = 1; round <= rounds; round++)); do
  "$game" >"$home/log" 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Quorvane$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # A loaded machine now and then refuses the game its X connection; that round starts again.
    if grep -q "no display found" "$home/log" && [ "$retries" -lt 5 ]; then
      retries=$((retries + 1)); round=$((round - 1)); sleep 1; continue
    fi
    echo "round $round: no window"; cat "$home/log"; exit 1
  fi
  # The language button sits at the bottom left of the title, 12 px in and 12 px up at 426 x 922.
  read -r width height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH/{w=$2}/HEIGHT/{h=$2}END{print w, h}')
  x=$((width * 84 / 426))
  y=$((height - height * 34 / 922))
  sleep 0.5
  xdotool mousemove --window "$window" "$x" "$y" click --repeat 40 --delay 15 1 >/dev/null 2>&1 &
  clicker=$!
  sleep "$(python3 -c 'import random; print(round(random.uniform(0.05, 0.6), 3))')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$clicker" 2>/dev/null || true
  wait "$clicker" 2>/dev/null || true

  if [ -e "$file" ]; then
    if ! lang=$(check "$file" 2>&1); then
      echo "round $round: the settings file does not read: $lang"; cat "$file"; exit 1
    fi
    [ "$lang" != "$previous" ] && changed=$((changed + 1))
    previous=$lang
  fi
  if compgen -G "$file.bad-*" >/dev/null; then
    echo "round $round: the game set an unreadable file aside"; cat "$home/log"; exit 1
  fi
done

echo "$rounds kills; the stored language changed between $changed of them; $retries starts refused a display"
# Without a save in most rounds the test proved nothing.
[ "$changed" -ge $((rounds / 4)) ] || { echo "too few saves were caught"; exit 1; }
