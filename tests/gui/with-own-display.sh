#!/bin/bash
# Runs a command under an X server and a session bus of its own:
#   with-own-display.sh [-s "server arguments"] [--] command [arguments...]
# The server picks a free display number itself (-displayfd) and says which
# once it accepts connections, so no other X server starting on the machine
# at the same moment can take the same number. The server stops when the
# command ends; the command's exit status is the script's.
set -u

server_args="-screen 0 1280x1024x24"
while [ $# -gt 0 ]; do
  case "$1" in
    -s) server_args="$2"; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s \"server arguments\"] [--] command [arguments...]" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/druvo-display.XXXXXX") || exit 1
server=""
command_pid=""
stop() {
  [ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null && wait "$command_pid" 2>/dev/null
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# The server binds the first free display socket, then takes that display's
# lock file; a server started for that very number at the same moment may
# hold the lock already, and ours then stops without naming a display. It
# is started again: the next try picks another number.
mkfifo "$work/display"
number=""
for try in 1 2 3 4 5 6 7 8 9 10; do
  # shellcheck disable=SC2086  # the server's arguments are words, as xvfb-run takes them
  Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$work/display" >"$work/server.log" 2>&1 &
  server=$!
  read -r -t 60 number <"$work/display"
  # The number comes once the server listens, not once it is ready: it may
  # still fail while it sets itself up (the keyboard map is compiled by a
  # program of its own). Only a server that answers a client is used.
  if [ -n "$number" ]; then
    for wait_try in $(seq 100); do
      DISPLAY=":$number" XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 && break 2
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    echo "with-own-display: the X server on :$number did not answer; starting another" >&2
    cat "$work/server.log" >&2
    kill "$server" 2>/dev/null
  fi
  number=""
  wait "$server" 2>/dev/null
  server=""
done
if [ -z "$number" ]; then
  echo "with-own-display: the X server did not start in $try tries:" >&2
  cat "$work/server.log" >&2
  exit 1
fi

# No cookie of another display applies here; the server takes local clients.
export DISPLAY=":$number" XAUTHORITY="$work/Xauthority"
: >"$XAUTHORITY"
# The session bus starts the accessibility bus (at-spi2-core) when the
# first program asks for it; the tests read what screen readers are told
# there. Its socket is named after the display's number in the runtime
# directory, so each session has a runtime directory of its own: another
# session on the same number (in another network namespace) would
# otherwise take it.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- "$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=""
if [ "$status" -ne 0 ] && ! kill -0 "$server" 2>/dev/null; then
  echo "with-own-display: the X server on :$number ended before the command did:" >&2
  cat "$work/server.log" >&2
fi
exit "$status"
