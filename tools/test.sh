#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite,
# including the sanitizer build and the GUI tests under a private Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

molv_install_packages
molv_configure_and_build "$MOLV_BUILD_DIR"

sanitize_dir="${MOLV_BUILD_DIR}-sanitize"
molv_configure_and_build "$sanitize_dir" -DMOLV_SANITIZE=ON -DMOLV_BUILD_BENCHMARKS=OFF

# A private X server for the tests that need a window.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] || [ -n "${CI:-}" ]; then
    display=":$(( 90 + RANDOM % 400 ))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
    sleep 1
fi

# Tests never touch the real user's folders.
export HOME="$(mktemp -d)"

status=0
ctest --test-dir "$MOLV_BUILD_DIR" --output-on-failure --parallel "$(nproc)" || status=1
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$sanitize_dir" --output-on-failure --parallel "$(nproc)" -L sanitize || status=1
exit "$status"
