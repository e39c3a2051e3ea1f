#!/usr/bin/env bash
# The emulator that CTest runs the Windows test programs with: the Wine that
# the test rig chose (ondira_use_wine), found on PATH when the test runs, so
# that one build tree runs its tests under either Wine.
exec wine "$@"
