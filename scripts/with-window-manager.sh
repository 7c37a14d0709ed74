#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) whose windows a window manager
# (openbox) manages, as on a desktop: what only a real window system shows (a
# click sent through the server, the stacking order of windows) can then be
# checked. CTest runs the tests labelled `windowsystem` this way.
#
#   scripts/with-window-manager.sh build/tst_splashwindowsystem [test arguments]
#
# The command finds QT_QPA_PLATFORM=xcb and QF_REQUIRE_WINDOW_SYSTEM=1 in its
# environment: a test that cannot reach the server or its window manager
# fails instead of skipping.
set -euo pipefail

if [ -z "${QF_ON_PRIVATE_X_SERVER:-}" ]; then
  for tool in xvfb-run xauth openbox xprop; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$0: '$tool' is missing; scripts/install-deps.sh installs it" >&2
      exit 1
    fi
  done
  export QF_ON_PRIVATE_X_SERVER=1
  # -a: the first free display number; the screen as a desktop has it.
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi
unset QF_ON_PRIVATE_X_SERVER

# On the private server: the window manager first, then the command once the
# manager has taken the screen (it announces itself on the root window).
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
stop_manager() {
  kill "$manager" 2>/dev/null || true
  wait "$manager" 2>/dev/null || true
}
trap stop_manager EXIT

for _ in $(seq 200); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    break
  fi
  if ! kill -0 "$manager" 2>/dev/null; then
    echo "$0: the window manager did not start" >&2
    exit 1
  fi
  sleep 0.05
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "$0: the window manager did not take the screen within 10 seconds" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
export QF_REQUIRE_WINDOW_SYSTEM=1
# Nothing of the desktop session reaches the command: no session bus (Qt
# would look up an accessibility bus through it, and talk to whatever an
# earlier accessibility session left there, at every window it shows), and
# no accessibility switched on from outside. The address leads nowhere, so
# the look-up fails at once.
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/quillfen-no-session-bus"
status=0
"$@" || status=$?
exit "$status"
