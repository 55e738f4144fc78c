# Installs the release's texts with DOS line ends (CR LF), as KEYFEED.ZIP
# holds them; run by cmake --install with KEYFEED_SOURCE_DIR and
# KEYFEED_SHARE_DIR set.
set(share "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KEYFEED_SHARE_DIR}")
foreach(pair "dist/KEYFEED.TXT=KEYFEED.TXT" "dist/FILE_ID.DIZ=FILE_ID.DIZ" "LICENSE=LICENSE.TXT")
  string(REPLACE "=" ";" names "${pair}")
  list(GET names 0 from)
  list(GET names 1 to)
  file(READ "${KEYFEED_SOURCE_DIR}/${from}" text)
  string(REPLACE "\n" "\r\n" text "${text}")
  message(STATUS "Installing: ${share}/${to}")
  file(WRITE "${share}/${to}" "${text}")
endforeach()
