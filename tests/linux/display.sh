#!/usr/bin/env bash
# Runs a command on a virtual display of its own: Xvfb picks a free display number (so tests running at
# once never share one), the command runs with DISPLAY set, and the server is stopped after it whatever
# the command's end. The server does not reset when its last client leaves: a program that connects
# again just after would be refused while it resets. The command's exit status is the script's.
#   display.sh COMMAND [ARGS...]
set -u
dir=$(mktemp -d)
exec 3>"$dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset </dev/null >"$dir/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
if [ ! -s "$dir/display" ]; then
  echo "display.sh: Xvfb did not start"; cat "$dir/xvfb.log"; kill "$xvfb" 2>/dev/null; rm -rf "$dir"; exit 1
fi
export DISPLAY=:$(head -1 "$dir/display")
"$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$dir"
exit $rc
