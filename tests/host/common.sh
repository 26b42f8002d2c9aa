# What the standalone program's end-to-end scripts share; sourced after they set bench (the bench's folder),
# ctl (hostctl.exe) and work (their folder for files).
fails=0
# Runs hostctl's steps against the running program, as the bench runs any Windows program: its output
# through a file (a Wine helper process started meanwhile would hold a pipe open), and bounded in time
# (hostctl's own waits are too).
hostctl() { KW_BENCH_TIMEOUT=100 "$(dirname "${BASH_SOURCE[0]}")/../../scripts/bench.sh" run "$bench" "$ctl" "$@"; }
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
