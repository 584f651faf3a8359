#!/bin/sh
# Starts the real program under a virtual X server, plays the first moments of the campaign with
# clicks (start, the briefing's button, mirrors on a few cells, FIRE), tilts the board with a drag,
# stops it with SIGTERM and looks for its settings file with the campaign and the new tilt in it: the
# tilt is kept in memory until the program ends, so only the save on the signal can have written it.
# Exits 77 (skipped) without xvfb-run or xdotool.
#
# usage: smoke_xvfb.sh PROGRAM [PICTURE_FOLDER]
# Click positions are the window's own pixels, top-left origin, for the 425 x 922 window the program
# opens on a 1280 x 1024 screen; the script checks that size first.
program=$1
pictures=${2:-}
if [ -z "$SMOKE_INSIDE" ]; then
  for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is missing"
      exit 77
    fi
  done
  SMOKE_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() {
  echo "FAILED: $*"
  cat "$home/err.log"
  exit 1
}
snap() {
  if [ -n "$pictures" ] && command -v import >/dev/null 2>&1; then
    import -window "$win" "$pictures/smoke_$1.png"
  fi
}

# In a sanitizer build the window's graphics driver is unloaded at exit with its own allocations
# still held; those are the driver's, and the leak checks of our code run in the test programs.
HOME=$home XDG_DATA_HOME= ALSOFT_DRIVERS=null ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$program" 2>"$home/err.log" &
pid=$!
win=$(timeout 30 xdotool search --sync --name '^Quorvane$' | head -1)
[ -n "$win" ] || fail "no window"
sleep 2
size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$size" = "425x922" ] || fail "the window is $size, the clicks are laid out for 425x922"

click() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  sleep "${3:-0.4}"
}
snap title
click 212 691 1   # the title's start button, "ARM SECURITY"
snap briefing
click 212 873 1   # the briefing's start button
# Cells (3,3), (4,4), (2,5), (5,2) of the board: a mirror on each that is free.
click 191 344
click 234 378
click 149 412
click 276 310
snap mirrors
click 158 860 1.5  # FIRE
snap fired
# A drag 100 pixels down the board tilts the 3D camera from 36 degrees to about 26.
xdotool mousemove --window "$win" 212 300 mousedown 1
for y in 320 340 360 380 400; do
  sleep 0.1
  xdotool mousemove --window "$win" 212 "$y"
done
sleep 0.1
xdotool mouseup 1
sleep 0.4
snap tilted

kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with $status"
grep -q "stopped by a signal; settings saved$" "$home/err.log" || fail "the signal did not save the change"
file=$home/.local/share/quorvane/settings.json
[ -f "$file" ] || fail "no settings file at $file"
grep -q '"duel_campaign"' "$file" || fail "the settings hold no campaign: $(cat "$file")"
grep -q 'story=0' "$file" || fail "the first briefing was not seen: $(cat "$file")"
tilt=$(sed -n 's/.*"tilt3": *\([0-9.]*\).*/\1/p' "$file")
[ -n "$tilt" ] && awk "BEGIN { exit !($tilt > 20 && $tilt < 32) }" || fail "the tilt is not the dragged one: $(cat "$file")"
echo "settings: $(cat "$file")"
