#!/usr/bin/env bash
# The built program on a session bus of its own (the build's configuration, which names the
# build's service folder), with no display and a temporary home: the first call activates the
# server, the client prints the reply's bytes exactly, the server ends with its last caller, a
# server nobody calls ends after its idle time, and the client's exit codes.
#   BusActivation.sh <program> <session.conf>
set -u
program=$1
config=$2
if [ -z "${INSIDE_BUS:-}" ]; then
  export INSIDE_BUS=1
  exec dbus-run-session --config-file="$config" -- "$0" "$@"
fi
fail() { echo "FAIL: $*" >&2; exit 1; }
home=$(mktemp -d /tmp/ardeno-bus-XXXXXX)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache TMPDIR=$home
unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY
export ARDENO_AUTOMATION_IDLE_SECONDS=2

expected_head="<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><QELMArdenoCOM Program=\"Tovra Ardeno\" Version='"
"$program" --automation-call GetArdenoVersion > "$home/version.out" || fail "the first call did not activate the server"
case "$(cat "$home/version.out")" in
  "$expected_head"*"'><Info Status='OK' ErrorText=''></Info></QELMArdenoCOM>") ;;
  *) fail "version reply: $(cat "$home/version.out")" ;;
esac
# No line end added.
[ "$(tail -c 1 "$home/version.out")" = ">" ] || fail "a line end was added"
# The same reply again, byte for byte, from a server activated anew or still running.
"$program" --automation-call GetArdenoVersion > "$home/again.out" || fail "second call"
cmp -s "$home/version.out" "$home/again.out" || fail "the replies differ"

printf "<QELMArdenoCOM><Info Path='%s/nowhere'/></QELMArdenoCOM>" "$home" > "$home/request.xml"
"$program" --automation-call GetArdenoInfo - < "$home/request.xml" > "$home/info.out" || fail "info from stdin"
grep -q "<Companies Path='$home/nowhere/'></Companies><Info Status='OK' ErrorText=''>" "$home/info.out" ||
  fail "info reply: $(cat "$home/info.out")"

"$program" --automation-call Okand > /dev/null 2>&1
[ $? -eq 3 ] || fail "an unknown method is not exit code 3"

# Every server has ended with its last caller or its idle time; a server started by hand and
# called by nobody ends by itself.
"$program" --automation-server 2> "$home/server.err" &
server=$!
for _ in $(seq 1 300); do kill -0 $server 2>/dev/null || break; sleep 0.1; done
kill -0 $server 2>/dev/null && { kill $server; fail "an idle server did not end"; }
wait $server
# "Unregserver" removes the registry entries and ends at once.
mkdir -p "$XDG_CONFIG_HOME/QELM"
"$program" -Unregserver || fail "Unregserver did not end with 0"
echo "ok"
