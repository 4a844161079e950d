#!/bin/sh
# Runs a test program as the ordinary user "nobody" when started as root.
# Exits 77 (skipped) when there is no such user or it cannot reach the program
# (a build folder only root may enter).
prog="$1"
shift
if [ "$(id -u)" -ne 0 ]; then exec "$prog" "$@"; fi
command -v runuser >/dev/null 2>&1 || exit 77
id nobody >/dev/null 2>&1 || exit 77
runuser -u nobody -- test -x "$prog" || exit 77
home=$(mktemp -d /tmp/ordinary_user_XXXXXX) || exit 1
chmod 0777 "$home"
runuser -u nobody -- env HOME="$home" XDG_CONFIG_HOME="$home/.config" VORNA_TEST_PROCESS_CONFIG="$home/.config" \
    XDG_RUNTIME_DIR="$home" "$prog" "$@"
rc=$?
rm -rf "$home"
exit $rc
