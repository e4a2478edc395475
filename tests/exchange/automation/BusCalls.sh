#!/usr/bin/env bash
# The built program on a session bus of its own (the build's configuration, which names the
# build's service folder), with no display and a temporary home: calls that follow one another
# without a pause, each from a connection of its own, so that each arrives while the server of
# the one before is leaving. None is lost: 500 calls of an independent client (gdbus), then the
# program's own client twice in turn, many times over.
#   BusCalls.sh <program> <session.conf>
set -u
program=$1
config=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
if [ -z "${INSIDE_BUS:-}" ]; then
  home=$(mktemp -d /tmp/ardeno-bus-XXXXXX)
  export INSIDE_BUS=1 ARDENO_BUS_HOME=$home
  export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache TMPDIR=$home
  unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY
  dbus-run-session --config-file="$config" -- "$0" "$@"
  result=$?
  rm -rf "$home"
  exit $result
fi
home=$ARDENO_BUS_HOME
command -v gdbus > /dev/null || fail "gdbus is not installed (libglib2.0-bin)"

# gdbus shows the reply's bytes as numbers: "Status='OK'" is these.
ok_bytes="0x53, 0x74, 0x61, 0x74, 0x75, 0x73, 0x3d, 0x27, 0x4f, 0x4b, 0x27"
answered=0
for i in $(seq 1 500); do
  if gdbus call --session --dest QELMArdeno.Application --object-path /QELMArdeno/Application \
       --method QELMArdeno.Application.GetArdenoVersion > "$home/gdbus.out" 2> "$home/gdbus.err" &&
     grep -q "$ok_bytes" "$home/gdbus.out"; then
    answered=$((answered + 1))
  else
    echo "call $i: $(cat "$home/gdbus.err" "$home/gdbus.out")" >> "$home/lost.txt"
  fi
done
[ $answered -eq 500 ] || fail "$((500 - answered)) of 500 calls lost: $(head -5 "$home/lost.txt")"

# Two clients in turn: the second starts as soon as the first has ended.
for i in $(seq 1 25); do
  for client in first second; do
    "$program" --automation-call GetArdenoVersion > "$home/$client.out" 2> "$home/$client.err" ||
      fail "round $i, the $client client: $(cat "$home/$client.err")"
    grep -q "Status='OK'" "$home/$client.out" || fail "round $i, the $client client's reply: $(cat "$home/$client.out")"
  done
done
echo "ok"
