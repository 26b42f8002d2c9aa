#!/bin/bash
# Each Linux plug-in object exports its entries and nothing else, and takes from outside only the versioned
# symbols of the system's libraries, and the symbols of the X11 side's libraries (xcb, FreeType,
# fontconfig), which version none of theirs, from those libraries: so two of ours in one process, or one
# of ours and a host built from the same framework, never exchange a function or a static.
#   exports.sh OBJECT NAME...   the object and the names it must export
set -euo pipefail
object=$1
shift
failures=0
exported=$(nm -D --defined-only "$object" | awk '{print $3}' | sort | tr '\n' ' ')
wanted=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
[ "$exported" = "$wanted" ] || { echo "FAIL: $object exports: $exported(wanted: $wanted)"; failures=1; }
# Besides those libraries' own, weak hooks of the C runtime that nobody need define are the only
# unversioned imports allowed.
theirs=$(ldd "$object" | awk '$3 ~ /\/lib(xcb|xcb-shm|freetype|fontconfig)\.so/ { print $3 }' |
         xargs -r nm -D --defined-only | awk '{print $3}' | sort -u)
foreign=$(nm -D --undefined-only "$object" | awk '{print $2}' |
          grep -v '@' | grep -vx '_ITM_deregisterTMCloneTable\|_ITM_registerTMCloneTable\|__gmon_start__' |
          grep -vxF -f <(echo "$theirs") || true)
[ -z "$foreign" ] || { echo "FAIL: $object takes unversioned symbols from outside:"; echo "$foreign"; failures=1; }
readelf -d "$object" | grep -q 'Flags: NODELETE' || { echo "FAIL: $object may be unloaded"; failures=1; }
echo "$object: exports $exported"
exit $failures
