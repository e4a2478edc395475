#!/usr/bin/env bash
# The built program on a session bus of its own (the build's configuration, which names the
# build's service folder), with no display and a temporary home: the first call activates the
# server, the client prints the reply's bytes exactly, the server ends with its last caller, a
# server nobody calls ends after its idle time, a second server ends at once while one runs, the
# client's exit codes, the settings of the headless start and the registration.
#   BusActivation.sh <program> <session.conf> <test program writing the simulation company>
set -u
program=$1
config=$2
fixture_writer=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
# The temporary home is made before the bus: the bus daemon hands its own environment to the
# server it activates, which must find the same home, settings and folders as the clients.
if [ -z "${INSIDE_BUS:-}" ]; then
  home=$(mktemp -d /tmp/ardeno-bus-XXXXXX)
  export INSIDE_BUS=1 ARDENO_BUS_HOME=$home
  export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache TMPDIR=$home
  unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY
  export ARDENO_AUTOMATION_IDLE_SECONDS=2
  dbus-run-session --config-file="$config" -- "$0" "$@"
  result=$?
  rm -rf "$home"
  exit $result
fi
home=$ARDENO_BUS_HOME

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

# The simulation company, listed with its fiscal year and exported as SIE by the headless program.
AUTOMATION_FIXTURE_ROOT=$home/root "$fixture_writer" --gtest_filter=AutomationFixture.* > "$home/fixture.log" 2>&1 ||
  fail "the fixture was not written: $(cat "$home/fixture.log")"
printf "<QELMArdenoCOM><Info Path='%s/root' RakenskapsAr='JA'/></QELMArdenoCOM>" "$home" > "$home/listing.xml"
"$program" --automation-call GetArdenoInfo "$home/listing.xml" > "$home/listing.out" || fail "listing call"
grep -q "<Company Directory='556677-8899' Name='Testab'><Ardeno  Directory='2012' RakenskapsArStart='2012-01-01' RakenskapsArSlut='2012-12-31'/></Company></Companies><Info Status='OK' ErrorText=''>" "$home/listing.out" ||
  fail "listing reply: $(cat "$home/listing.out")"
# The listing makes no export folder.
[ -z "$(ls "$XDG_CACHE_HOME/QELM/ComTemp" 2>/dev/null)" ] || fail "the listing made a temporary folder"
printf "<QELMArdenoCOM><Info Path='%s/root/556677-8899/2012' Export='SIE'/></QELMArdenoCOM>" "$home" > "$home/export.xml"
"$program" --automation-call DoArdenoExport "$home/export.xml" > "$home/export.out" || fail "export call"
exported=$(sed -n "s/.*<Info Path='\([^']*\)' Status='OK' ErrorText=''>.*/\1/p" "$home/export.out")
[ -n "$exported" ] && [ -s "$exported" ] || fail "export reply: $(cat "$home/export.out")"
# The export document and the audit transfer file, made with no printer (there is no display):
# the test program checks them as another program reads them.
for kind in XML KTR; do
  printf "<QELMArdenoCOM><Info Path='%s/root/556677-8899/2012' Export='%s'/></QELMArdenoCOM>" "$home" "$kind" > "$home/export-$kind.xml"
  "$program" --automation-call DoArdenoExport "$home/export-$kind.xml" > "$home/export-$kind.out" || fail "$kind export call"
  made=$(sed -n "s/.*<Info Path='\([^']*\)' Status='OK' ErrorText=''>.*/\1/p" "$home/export-$kind.out")
  [ -n "$made" ] && [ -s "$made" ] || fail "$kind export reply: $(cat "$home/export-$kind.out")"
  eval "made_$kind=\$made"
done
AUTOMATION_EXPORTED_XML=$made_XML AUTOMATION_EXPORTED_KTR=$made_KTR AUTOMATION_UNPACK_FOLDER=$home/unpacked \
  "$fixture_writer" --gtest_filter=AutomationFixture.CheckTheExportDocuments* > "$home/check.log" 2>&1 ||
  fail "the exported files: $(cat "$home/check.log")"
grep -q "\[  PASSED  \] 1 test" "$home/check.log" || fail "the exported files were not checked: $(cat "$home/check.log")"

"$program" --automation-call Okand > /dev/null 2>&1
[ $? -eq 3 ] || fail "an unknown method is not exit code 3"

# While one server holds the bus name, a second ends at once with code 1 and says so. The first
# gets a long idle time, and the second starts only once the bus names the first as the owner.
ARDENO_AUTOMATION_IDLE_SECONDS=120 "$program" --automation-server 2> "$home/first.err" &
first=$!
owned=
for _ in $(seq 1 300); do
  if dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
       org.freedesktop.DBus.NameHasOwner string:QELMArdeno.Application 2>/dev/null | grep -q "boolean true"; then
    owned=1; break
  fi
  kill -0 $first 2>/dev/null || break
  sleep 0.1
done
[ -n "$owned" ] || { kill $first 2>/dev/null; fail "the first server took no bus name: $(cat "$home/first.err")"; }
"$program" --automation-server > "$home/second.out" 2> "$home/second.err"
second_code=$?
kill $first 2>/dev/null
wait $first 2>/dev/null
[ $second_code -eq 1 ] || fail "the second server ended with $second_code"
[ "$(cat "$home/second.err")" = "Automationsservern körs redan." ] || fail "the second server said: $(cat "$home/second.err")"
[ ! -s "$home/second.out" ] || fail "the second server wrote to standard output"
for _ in $(seq 1 300); do
  dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:QELMArdeno.Application 2>/dev/null | grep -q "boolean false" && break
  sleep 0.1
done

# Every server has ended with its last caller or its idle time; a server started by hand and
# called by nobody ends by itself.
"$program" --automation-server 2> "$home/server.err" &
server=$!
for _ in $(seq 1 300); do kill -0 $server 2>/dev/null || break; sleep 0.1; done
kill -0 $server 2>/dev/null && { kill $server; fail "an idle server did not end"; }
wait $server
# The headless program read the settings file and the start parameters as an ordinary start: the
# signature the methods set went into that file, an empty Path lists the program's common folder,
# and the settings were written when the last object went.
settings="$XDG_DATA_HOME/QELM/QELM Ardeno/ARDENO.INI"
grep -q "^Signatur=COM" "$settings" || fail "the signature is not in the settings file"
grep -q "^ARHideNavigateBar=" "$settings" || fail "the settings were not written at the end"
printf "<QELMArdenoCOM><Info/></QELMArdenoCOM>" | "$program" --automation-call GetArdenoInfo - > "$home/common.out" ||
  fail "listing of the data folder"
grep -q "<Companies Path='$XDG_DATA_HOME/QELM/QELM Ardeno/2013/'>" "$home/common.out" ||
  fail "the empty Path is not the data folder of the start: $(cat "$home/common.out")"

# "Unregserver" removes the registry entries and "Regserver" writes them, each ending at once; an
# ordinary start writes them before the window system starts (which, with no display, then ends
# the start).
"$program" -Unregserver || fail "Unregserver did not end with 0"
! grep -rq -- "--automation-server" "$XDG_CONFIG_HOME" || fail "Unregserver left the local server"
"$program" > /dev/null 2>&1 < /dev/null
grep -rq -- "$program --automation-server" "$XDG_CONFIG_HOME" || fail "an ordinary start wrote no local server"
"$program" -Unregserver || fail "Unregserver did not end with 0"
! grep -rq -- "--automation-server" "$XDG_CONFIG_HOME" || fail "Unregserver left the local server"
"$program" -Regserver || fail "Regserver did not end with 0"
grep -rq -- "--automation-server" "$XDG_CONFIG_HOME" || fail "Regserver wrote no local server"
echo "ok"
