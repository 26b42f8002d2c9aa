# What the standalone program's end-to-end scripts share; sourced after they set ctl (hostctl.exe) and work
# (their folder for files).
fails=0
# Runs hostctl's steps against the running program. Its output goes through a file: a Wine helper process
# started meanwhile would hold a pipe open. Bounded: hostctl's own waits are, and the whole run too.
hostctl() {
    local out rc; out=$(mktemp "$work/hostctl.XXXXXX")
    (cd "$(dirname "$ctl")" && timeout -k 5 100 wine "$ctl" "$@") >"$out" 2>&1 </dev/null
    rc=$?
    tr -d '\r' <"$out"; rm -f "$out"
    [ $rc = 124 ] && echo "hostctl: no end within 100 s of: $*"
    return $rc
}
# Runs hostctl's steps whose output matters only when they fail, which counts a failure.
steps() {
    hostctl "$@" >"$work/steps" || { echo "FAIL: hostctl $*:"; cat "$work/steps"; fails=$((fails + 1)); }
}
# FILE REGEX...: each regular expression matches a line of the file, else a failure is counted.
expect() {
    local file=$1; shift
    for e in "$@"; do
        grep -Eq "$e" "$file" || { echo "FAIL: no line /$e/ in $file:"; cat "$file"; fails=$((fails + 1)); }
    done
}
# Ends the script with the count of failures.
verdict() {
    [ $fails = 0 ] && echo passed || echo "$fails failures"
    exit $((fails > 0))
}
