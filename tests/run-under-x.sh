#!/bin/sh
# Runs a test program under a virtual X display of its own. xvfb-run's free-display search races with
# other virtual displays started at the same moment (SDL then finds no X server and falls back to its
# offscreen driver), so a failed run is tried again; a real fault fails every try.
xvfb_run=$1
shift
for try in 1 2 3; do
  "$xvfb_run" -a -s "-screen 0 640x480x24" "$@" && exit 0
  echo "run-under-x: try $try failed" >&2
done
exit 1
