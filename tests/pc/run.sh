#!/usr/bin/env bash
# The 32-bit product proves itself in the emulated 32-bit PC (this machine's kernel runs no 32-bit code):
# the i686 build's programs, the x86_64 build's renderings of the test host's programme and of the node
# programme, its preset file, the bench and the scripts go into a job folder, and job.sh runs there. A
# failure inside fails this script and shows the output of what failed.
#   run.sh WIN32_BUILD_DIR X86_64_RENDER X86_64_NODE_RENDER X86_64_PRESET
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?i686 build directory}" && pwd)
render=${2:?the x86_64 build\'s rendering}
nodes=${3:?the x86_64 build\'s rendering of the node programme}
preset=${4:?the x86_64 build\'s preset file}
job=$(mktemp -d)
trap 'rm -rf "$job"' EXIT
mkdir -p "$job/bin" "$job/tests/pc" "$job/tests/host" "$job/scripts"
cp "$build/bin/KIRN.exe" "$build"/tests/{testhost.exe,noderender.exe,presetfile.exe,hostctl.exe,hostctl_hook.dll} "$job/bin/"
# The test programs the job runs (every *_tests.exe it is given): the graph and the nodes (bit-exact
# figures, fault containment), the streams, and the ASIO backend with the test drivers registered in the
# PC's prefix: their own methods by thiscall, IUnknown's by stdcall.
cp "$build"/tests/{graph_tests,nodes_tests,audio_tests,audio_asio_tests}.exe "$job/tests/"
cp "$build/tests/kw_signal.exe" "$build/tests/kw_test_asio_driver.dll" "$job/tests/"
cp "$top/tests/pc/signal.sh" "$job/tests/pc/"
cp "$top"/tests/host/{common.sh,live.sh,asio.sh} "$job/tests/host/"
cp "$top/scripts/bench.sh" "$job/scripts/"
cp "$top/tests/pc/job.sh" "$job/"
cp "$render" "$job/x86_64.raw"
cp "$nodes" "$job/nodes-x86_64.raw"
cp "$preset" "$job/preset-x86_64.kirn"
"$top/scripts/pc.sh" run "$job"
