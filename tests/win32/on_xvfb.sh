#!/bin/sh
# Runs a Windows program under Wine on a virtual X display of its own, then stops that prefix's
# Wine, whose desktop process would otherwise outlive the display.
# Usage: on_xvfb.sh PREFIX PROGRAM [ARGUMENTS...]; XVFB_SCREEN sets the screen (1280x1024x24).
set -eu
. "$(dirname "$0")/wine_env.sh"
use_wine_prefix "$1"
shift
xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1280x1024x24}" sh -c 'wine "$@"; status=$?; wineserver -k; exit $status' \
    on_xvfb "$@"
