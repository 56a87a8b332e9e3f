# Names shared by the Windows resources, the desktop files and the Debian package.

# The maker named in the version record, the AppStream metadata and the package.
set(PINTARO_MAKER "Pintaro developers")
set(PINTARO_COPYRIGHT "Copyright © 2026 Pintaro developers")
# Where players and distributions reach the makers: the package's maintainer and the home page.
set(PINTARO_CONTACT "${PINTARO_MAKER} <maintainers@pintaro.example>")
set(PINTARO_HOMEPAGE "https://pintaro.example/")
# Where each release's files are published, in a folder named with the version (winget fetches the
# installer from there).
set(PINTARO_DOWNLOAD_URL "https://pintaro.example/download/")
# One name ties the desktop entry, the icon, the AppStream metadata and the running window together.
set(PINTARO_APP_ID org.pintaro.pintaro)
