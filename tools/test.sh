#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite,
# including the sanitizer build and the GUI tests under a private Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

molv_install_packages
molv_configure_and_build "$MOLV_BUILD_DIR"

sanitize_dir="${MOLV_BUILD_DIR}-sanitize"
molv_configure_and_build "$sanitize_dir" -DMOLV_SANITIZE=ON -DMOLV_BUILD_BENCHMARKS=OFF

# A private X server for the tests that need a window, always: the window tests
# move the pointer and the keyboard focus, which must not happen on a
# developer's desktop, and they expect a server without a window manager.
# Large enough for the biggest editor (1200 x 600) at a desktop scale of 2 in
# its host window. Xvfb picks a free display number itself (-displayfd).
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 2800x1600x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
if [ ! -s "$display_file" ]; then
    echo "Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$display_file")"
unset XAUTHORITY

# Where the window tests keep their screenshots, to look at after a run.
export MOLV_WINDOW_SCREENSHOTS="${MOLV_WINDOW_SCREENSHOTS:-$MOLV_BUILD_DIR/window-screenshots}"

# Tests never touch the real user's folders.
export HOME="$(mktemp -d)"

status=0
ctest --test-dir "$MOLV_BUILD_DIR" --output-on-failure --parallel "$(nproc)" || status=1
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$sanitize_dir" --output-on-failure --parallel "$(nproc)" -L sanitize || status=1
exit "$status"
