# Sourced by the measuring scripts (scripts/idle-measure.sh, scripts/login-trace.sh) from the repository's
# top folder. Sets $build (QM_BUILD_DIR, default build/), $tmp (the run's folder, removed at exit, with the
# run's kept output (record, logs) in $tmp/work and the run's output in $tmp/run.log) and, once start_sample has run,
# $run_pid. start_sample SETTING=VALUE ... runs scripts/run-sample.sh on the built client, test server and
# patcher stand-in in the background with those settings in its environment, into the region only (no
# session: the measurements want the stage idle).
build=$(cd "${QM_BUILD_DIR:-build}" && pwd)
tmp=$(mktemp -d)
run_pid=
# The run's end status (143 after the kill) is not the script's: under set -e a failing last command of an
# && list would end the script here, before the folder is removed.
cleanup() {
  if [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null; then
    wait "$run_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

start_sample() {
  env QM_SESSION=0 "$@" bash scripts/run-sample.sh "$build/game_qm" "$build/tools/patcherstandin/qm_patcher_standin" \
    "$build/tools/testserver/qm_testserver" "$PWD/data/sample" "$PWD/data/sample/scenario.txt" "$tmp/work" \
    >"$tmp/run.log" 2>&1 &
  run_pid=$!
}
