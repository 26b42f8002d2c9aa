#!/usr/bin/env bash
# The emulated 32-bit PC (the i386vm tool: $KW_I386VM, else ../shared/tools/i386vm beside the checkout,
# else on the PATH) in which the 32-bit product runs.
#   pc.sh prepare       when the PC is missing, say so and build it in the background (about 10-15
#                       minutes; its output in the PC's folder, build.log); the build holds a lock until
#                       it ends
#   pc.sh run JOBDIR    wait for a build in progress, then run JOBDIR/job.sh in the PC (building it first
#                       if it is still missing)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
# The tool: where it is set, beside the checkout as the workplace keeps it, or on the PATH. Without it
# nothing 32-bit can run here: the caller reports that as skipped (status 77), not as passed.
beside=$(cd "$top/.." && pwd)/shared/tools/i386vm
if [ -n "${KW_I386VM:-}" ]; then
  vm=$KW_I386VM
  [ -x "$vm" ] || { echo "pc: KW_I386VM is $vm, which is no executable: the 32-bit product cannot run here"; exit 77; }
elif [ -x "$beside" ]; then
  vm=$beside
else
  vm=$(command -v i386vm) || { echo "pc: no i386vm tool: none at $beside, none on the PATH, and KW_I386VM is" \
                                    "not set: the 32-bit product cannot run here"; exit 77; }
fi
home=${I386VM_HOME:-/var/cache/i386vm}
lock=$home/build.lock log=$home/build.log
mkdir -p "$home"

case ${1:-} in
  prepare)
    [ -f "$home/base.img" ] && exit 0
    echo "pc: the emulated 32-bit PC is missing: building it in the background (about 10-15 minutes; log $log)"
    # The lock is taken here, so a run started at once still waits; the build keeps it until it ends.
    exec 9>"$lock"
    flock 9
    # At the lowest CPU and I/O priority: it shares the cores with the tests, some of them real-time audio.
    setsid nice -n 19 ionice -c 3 "$vm" build >"$log" 2>&1 </dev/null &
    ;;
  run)
    job=${2:?job folder}
    exec 9>"$lock"
    flock -w 3600 9 || { echo "pc: the emulated PC's build did not end within an hour"; exit 1; }
    if [ ! -f "$home/base.img" ]; then
      [ -f "$log" ] && { echo "pc: the last build of the emulated PC failed:"; tail -20 "$log"; }
      echo "pc: the emulated 32-bit PC is missing: building it first (about 10-15 minutes)"
    fi
    # The PC's sound has little headroom: other work on this machine, even at the lowest priority (which
    # the kernel weighs only within one login session) or just through the shared caches, costs it
    # sound. How busy the rest of the machine kept the cores is shown beside the job's outcome.
    busy() { awk '/^cpu / { print $2 + $3 + $4 + $7 + $8 + $9 }' /proc/stat; }
    ours() { awk '{ print $16 + $17 }' /proc/$$/stat; }  # this script's reaped children: the PC
    before=$(busy) mine=$(ours) t0=$(date +%s)
    rc=0; "$vm" run "$job" 1800 || rc=$?
    awk -v all=$(( $(busy) - before )) -v pc=$(( $(ours) - mine )) -v s=$(( $(date +%s) - t0 )) \
        -v hz="$(getconf CLK_TCK)" 'BEGIN { rest = all > pc ? all - pc : 0  # the two clocks tick apart: a quiet machine can read a little below 0
               if (s > 0) printf "pc: in its %d s, the PC kept %.0f %% of a core busy, the rest of this machine %.0f %%\n", s, 100 * pc / hz / s, 100 * rest / hz / s }'
    exit $rc
    ;;
  *) sed -n '2,9p' "$0"; exit 2 ;;
esac
