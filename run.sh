#!/usr/bin/env bash
# Installs what is missing, builds KESTRIVA and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/build.sh build -DBUILD_TESTING=OFF

program=build/kestriva
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
echo "Starting KESTRIVA on a virtual X display (Xvfb) instead; nothing will appear on screen."
echo "To see the window, run ./run.sh from a desktop session (or over ssh -X)."
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "$@"
