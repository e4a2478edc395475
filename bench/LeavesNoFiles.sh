#!/usr/bin/env bash
# Runs one benchmark program briefly with a private temporary folder and fails when the program
# leaves anything behind there or in /tmp. Usage: LeavesNoFiles.sh <program> [arguments...]
set -uo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
before=$(ls -d /tmp/cachebench-* 2>/dev/null | sort)
TMPDIR="$scratch" "$@" >/dev/null
rc=$?
after=$(ls -d /tmp/cachebench-* 2>/dev/null | sort)
left=$(ls -A "$scratch")
if [ "$before" != "$after" ] || [ -n "$left" ]; then
  echo "left behind:" $(comm -13 <(echo "$before") <(echo "$after")) $left
  exit 1
fi
exit $rc
