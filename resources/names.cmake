# Names shared by the Windows resources, the desktop files and the Debian package.

# The maker named in the version record, the AppStream metadata and the package.
set(PINTARO_MAKER "Pintaro developers")
set(PINTARO_COPYRIGHT "Copyright © 2026 Pintaro developers")
# One name ties the desktop entry, the icon, the AppStream metadata and the running window together.
set(PINTARO_APP_ID org.pintaro.pintaro)
