#!/bin/sh
# Runs a Windows program under Wine on a virtual X display of its own, then stops that prefix's
# Wine, whose desktop process would otherwise outlive the display.
# Usage: on_xvfb.sh PREFIX WINE PROGRAM [ARGUMENTS...]
set -eu
export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
shift
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '"$@"; status=$?; wineserver -k; exit $status' \
    on_xvfb "$@"
