#!/usr/bin/env bash
# Debian packages the Windows release path needs, with the program's own
# build packages (the release tool that signs Setup.zip is built for this
# machine). The list is in scripts/install-deps.sh.
# Run as root (or through sudo) on Debian 12.
set -euo pipefail
exec "$(dirname "$0")/../install-deps.sh" --windows
