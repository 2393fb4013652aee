#!/usr/bin/env bash
# make run: the desktop client against a back end. With DRUVO_BACKEND_URL
# unset, the local dev back end is started first and the client is built
# against it; the client then starts and supervises the local executor.
set -euo pipefail
cd "$(dirname "$0")/.."
# A build folder of its own: the compiled policy admits this back end.
BUILD=${RUN_BUILD:-build-run}
JOBS=${JOBS:-$(nproc)}
port=${DRUVO_DEV_BACKEND_PORT:-3213}

# No display, nothing to start: say so before anything is built.
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  echo "[run] no display: the desktop client needs one (or use 'make run-web' for the browser)" >&2
  exit 1
fi

backend_pid=""
# The back end runs in a process group of its own, ended whole at exit.
stop_backend() { [[ -n $backend_pid ]] && kill -TERM -- "-$backend_pid" 2>/dev/null || true; }
trap stop_backend EXIT

if [[ -z ${DRUVO_BACKEND_URL:-} ]]; then
  export DRUVO_BACKEND_URL="http://127.0.0.1:$port"
  (cd web && DRUVO_DEV_BACKEND_PORT=$port exec setsid npx tsx dev-backend/src/main.ts) &
  backend_pid=$!
  for _ in $(seq 100); do
    curl -s -o /dev/null "$DRUVO_BACKEND_URL/" && break
    kill -0 "$backend_pid" 2>/dev/null || { echo "the local back end did not start" >&2; exit 1; }
    sleep 0.2
  done
fi

echo "[run] back end: $DRUVO_BACKEND_URL"
# The front end is built again only when its sources changed or it was
# built for another back end, so a second run with nothing changed
# rebuilds nothing.
mkdir -p "$BUILD"
stamp="$BUILD/web-built-for"
if [[ ! -f web/dist/index.html || ! -f $stamp || $(cat "$stamp") != "$DRUVO_BACKEND_URL" ||
      -n $(find web/src web/public web/index.html web/vite.config.ts web/package-lock.json -newer "$stamp" -print -quit) ]]; then
  (cd web && npm run build)
  printf '%s' "$DRUVO_BACKEND_URL" > "$stamp"
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRUVO_BACKEND_URL="$DRUVO_BACKEND_URL" -DDRUVO_BUILD_TESTS=OFF >/dev/null
# Only what the client needs: the program and its executor companion.
cmake --build "$BUILD" -j "$JOBS" --target druvo druvo-executor
"$BUILD/bin/druvo"
