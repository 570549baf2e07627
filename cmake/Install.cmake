# Install layout (GNUInstallDirs) and the Debian package.
# The manual goes to <datadir>/listwright, and the module with the window and the PDF output
# and the skin unpacker, which no one runs by hand, to the private folder <libdir>/listwright:
# the executable looks for them there when they are not beside it. Everything else goes where
# the desktop, man, bash-completion and the package tools look.

set(listwright_data ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(listwright_id example.quillon.Listwright)

install(TARGETS listwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS listwright-gui LIBRARY DESTINATION ${listwright_private_dir})
install(TARGETS listwright-skins RUNTIME DESTINATION ${listwright_private_dir})
install(TARGETS listwright-details RUNTIME DESTINATION ${listwright_private_dir})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/help/TABULIST.html ${listwright_manual_pictures} DESTINATION ${CMAKE_INSTALL_DATADIR}/listwright)
install(FILES ${listwright_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/listwright/translations)
# The schemas of the catalogue's lines and of the compare report's, for the programs that read them.
install(FILES ${listwright_data}/listwright-catalogue.schema.json ${listwright_data}/listwright-compare.schema.json
        DESTINATION ${CMAKE_INSTALL_DATADIR}/listwright)
install(FILES ${listwright_data}/${listwright_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${listwright_data}/${listwright_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# "List with Listwright" in the file managers' menus for a folder, where each looks for such
# entries: a Dolphin service menu, a Nemo action, and a file-manager action (PCManFM, PCManFM-Qt,
# Caja with its actions extension). The menu entry itself claims no file type: opening a folder
# stays the file manager's.
install(FILES ${listwright_data}/file-manager/listwright-dolphin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus RENAME listwright.desktop)
install(FILES ${listwright_data}/file-manager/listwright.nemo_action DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions)
install(FILES ${listwright_data}/file-manager/listwright-action.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/file-manager/actions RENAME listwright.desktop)
install(FILES ${listwright_data}/icons/listwright.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${listwright_data}/icons/hicolor/${size}x${size}/listwright.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Man page and changelog compressed as Debian keeps them: the most gzip can do, and no name or
# time stamp in the header, so that the same sources give the same package.
function(listwright_gzip source target)
  add_custom_command(OUTPUT ${target}
                     COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh ${source} ${target}
                     DEPENDS ${source} VERBATIM)
endfunction()
set(listwright_debian ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian)
listwright_gzip(${CMAKE_CURRENT_BINARY_DIR}/listwright.1 ${CMAKE_CURRENT_BINARY_DIR}/listwright.1.gz)
listwright_gzip(${listwright_debian}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_target(listwright-compressed-docs ALL
                  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/listwright.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/listwright.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${listwright_debian}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/listwright)
# The changelog's newest entry is the version being built.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listwright_debian}/changelog)
file(STRINGS ${listwright_debian}/changelog listwright_changelog_head LIMIT_COUNT 1)
if(NOT listwright_changelog_head MATCHES "^listwright \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog begins with \"${listwright_changelog_head}\", not version ${PROJECT_VERSION}")
endif()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/listwright.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME listwright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME listwright)
set(CPACK_PACKAGE_VENDOR "Quillon Software")
set(CPACK_PACKAGE_CONTACT "Quillon Software <listwright@quillon.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "list a folder tree with the facts of every file")
# Debian shows the description as it is: lines of fewer than 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Listwright turns a directory tree into a listing: a plain-text,
comma-delimited or HTML file, or printed pages, with the name, size, date and
attributes of every file and the details inside programs, MP3 files, pictures
and documents. It has a desktop window and a command line that needs no
display.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quillon.example/listwright/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Binaries without their symbols, control files with the modes dpkg expects.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Library dependencies come from the linked shared libraries, the module's and the details
# worker's included (TagLib's libtag1v5, FFmpeg's libavformat, libavcodec and libavutil, libexiv2-27,
# libheif1, libjxl0.7, libzip4 and libqpdf29). Qt loads its display plugins at run time, so no
# library link names them: the package that holds them is named here, with the MIME database the
# type names of files come from.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcrypto is loaded by name when a listing hashes (the package tools cannot see that use).
# The library of catalogues reaches its databases through Qt SQL's driver plugins, which no
# library dependency names: SQLite for the default library, PostgreSQL for a shared one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, shared-mime-info, libssl3, libqt6sql6-sqlite")
# The printed pages were laid out with these fonts; xdg-open opens the manual and exports; Qt's
# translations put its own dialogs into the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils, libqt6sql6-psql, qt6-translations-l10n")
include(CPack)
