#!/usr/bin/env bash
# The LV2 editor in a real host: jalv.gtk3 (Debian's jalv, which embeds X11 plug-in UIs through suil) on a
# JACK server of its own without a sound card, on the virtual display display.sh gives it.
# - The editor appears inside jalv's window, the same picture as the Linux VST editor's (its screenshot
#   from linux.editor.picture); a screenshot of jalv's window with the editor in it goes to OUT.png.
# - A drag on its knob (xdotool, the real pointer) makes the UI write Frequency to the plug-in: the
#   plug-in's cutoff output, which only Frequency moves, rises (jalv's print of output controls).
# - Frequency set from outside (jalv's -c) reaches the editor: the knob and the read-out show it.
#   jalv.sh BUNDLE_DIR URI OUT.png VST_EDITOR.png
set -u
bundle=${1:?bundle}; uri=${2:?uri}; out=${3:?screenshot}; reference=${4:?the VST editor screenshot}
work=$(mktemp -d)
server=kirn-jalv-$$
export JACK_DEFAULT_SERVER=$server JACK_NO_AUDIO_RESERVATION=1 NO_AT_BRIDGE=1 LV2_PATH=$(dirname "$bundle")
jackd --no-realtime -n "$server" -d dummy -r 48000 -p 128 >"$work/jackd.log" 2>&1 &
jackd=$!
jalv=
cleanup() {
  [ -n "$jalv" ] && kill "$jalv" 2>/dev/null && wait "$jalv" 2>/dev/null
  kill "$jackd" 2>/dev/null; wait "$jackd" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
for _ in $(seq 50); do jack_lsp >/dev/null 2>&1 && break; sleep 0.2; done
jack_lsp >/dev/null 2>&1 || { echo "FAIL: jackd did not start"; cat "$work/jackd.log"; exit 1; }

# The editor's window: the innermost window of the editor's size (jalv's own windows around it take the
# same size).
size=$(identify -format '%wx%h' "$reference")
editor() { xwininfo -root -tree 2>/dev/null | awk -v s="$size" '$0 ~ " "s"\\+" { w = $1 } END { print w }'; }
# Starts jalv with the control settings given and waits for the editor (at most 15 s); w is its window.
start() {
  stdbuf -oL jalv.gtk3 --print-controls "$@" "$uri" >"$work/jalv.log" 2>&1 &
  jalv=$!
  for _ in $(seq 75); do [ -n "$(editor)" ] && break; sleep 0.2; done
  # jalv's windows come first, the editor's inside them a moment later.
  sleep 1
  w=$(editor)
}
stop() { kill "$jalv" 2>/dev/null; wait "$jalv" 2>/dev/null; jalv=; }
# Pixels that differ between two pictures.
differ() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

start
[ -n "$w" ] || { echo "FAIL: no editor of $size appeared in jalv's window"; cat "$work/jalv.log"; exit 1; }
import -window "$w" "$work/editor.png"
n=$(differ "$work/editor.png" "$reference")
echo "the LV2 editor in jalv: $n pixels differ from the Linux VST editor's screenshot"
[ "$n" = 0 ] || fail "the LV2 editor does not show the same picture"
# jalv names its window after the plug-in.
import -window "$(xdotool search --name '^KIRN$' | head -1)" "$out" || fail "no screenshot of jalv's window"

# The knob's centre in the editor (its layout: 64 x 64 at 66, 126), on the screen.
read -r x y < <(xwininfo -id "$w" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x + 98, y + 158 }')
before=$(grep -c . "$work/jalv.log")
xdotool mousemove "$x" "$y"; sleep 0.2; xdotool mousedown 1
for _ in $(seq 10); do xdotool mousemove_relative -- 0 -4; sleep 0.05; done
xdotool mouseup 1; sleep 0.2; xdotool mousemove 0 0; sleep 1
tail -n +"$((before + 1))" "$work/jalv.log" >"$work/after"
cutoffs=$(grep -oE '^cutoff *= *[0-9.]+' "$work/after" | awk '{ print $NF }')
first=$(grep -oE '^cutoff *= *[0-9.]+' "$work/jalv.log" | head -1 | awk '{ print $NF }')
last=$(echo "$cutoffs" | tail -1)
echo "the cutoff output: $first Hz before the drag, $last Hz after"
awk -v a="$first" -v b="$last" 'BEGIN { exit !(a != "" && b != "" && b > a) }' || fail "the drag did not raise the cutoff"
stop

# Frequency from outside: the editor opens showing it.
start -c frequency=300
[ -n "$w" ] && import -window "$w" "$work/set.png"
n=$(differ "$work/set.png" "$reference")
# Outside the knob and the read-out under it (64 x 64 at 66, 126; 64 x 18 at 66, 194) nothing changes.
hide=(-fill black -draw "rectangle 66,126 129,189" -draw "rectangle 66,194 129,211")
convert "$work/set.png" "${hide[@]}" "$work/set-outside.png"
convert "$reference" "${hide[@]}" "$work/default-outside.png"
outside=$(differ "$work/set-outside.png" "$work/default-outside.png")
echo "with Frequency 300 from outside: $n pixels differ from the default editor, $outside outside the knob and the read-out"
[ "${n:-0}" -gt 0 ] && [ "$outside" = 0 ] || fail "the editor did not show the Frequency set from outside"
stop
[ $fails = 0 ] && echo "jalv: all checks passed"
exit $fails
