# Writes the build identity that the executable and its module compare before either trusts
# the other's structures: the version and a SHA-256 over every header whose types cross
# between them, so that editing any of those headers gives another identity.
# Called by the build (CMakeLists.txt) with SOURCE_DIR, HEADER_LIST (a file naming the
# headers, one a line, relative to SOURCE_DIR), VERSION and OUTPUT.
file(STRINGS ${HEADER_LIST} headers)
set(summary "")
foreach(header ${headers})
  file(SHA256 ${SOURCE_DIR}/${header} digest)
  string(APPEND summary "${digest}  ${header}\n")
endforeach()
string(SHA256 identity "${summary}")
file(WRITE ${OUTPUT} "#pragma once

// Made by the build (cmake/gui_build_identity.cmake) from the headers whose structures pass
// between the executable and listwright-gui.so: another build of any of them, another text.
#define LISTWRIGHT_GUI_BUILD_IDENTITY \"${VERSION} ${identity}\"
")
