# Wine's environment for everything of this project that runs Wine, sourced by its scripts:
# a prefix under the build folder (with none set, Wine would make one in the home folder), 64-bit,
# quiet, no Mono or Gecko prompt, and no menu entries written into the home folder.
# Usage: . tests/win32/wine_env.sh; use_wine_prefix PREFIX
use_wine_prefix() {
    # Wine takes only an absolute prefix.
    mkdir -p "$(dirname "$1")"
    WINEPREFIX="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}
