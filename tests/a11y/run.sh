#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The player as a screen reader meets it: a private D-Bus session with the AT-SPI bus and its
# registry, the player on a copy of the demo under Xvfb, and bus_test.py asking over the bus.
# Where a package is missing the test is skipped with a line naming it (exit status 77).
#   tests/a11y/run.sh PLAYER [WORK_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
player="$(realpath "${1:?usage: run.sh PLAYER [WORK_FOLDER]}")"
work="$(realpath -m "${2:-$(dirname "$player")/a11y}")"
missing=()
[ -x /usr/libexec/at-spi-bus-launcher ] && [ -x /usr/libexec/at-spi2-registryd ] ||
  missing+=(at-spi2-core)
command -v dbus-run-session >/dev/null || missing+=(dbus)
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP screen reader test over AT-SPI: missing ${missing[*]} (scripts/install-deps --full)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work"
cp -r "$here/../../stories/demo" "$work/demo"
exec dbus-run-session -- /usr/bin/python3 -u "$here/bus_test.py" "$player" "$work"
