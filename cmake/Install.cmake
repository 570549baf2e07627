# Install layout (GNUInstallDirs) and the Debian package.
# The manual goes to <datadir>/listwright and the module with the window and the PDF output to
# <libdir>/listwright, where the executable looks for them when they are not beside it;
# everything else goes where the desktop, man and bash-completion look.

set(listwright_data ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(listwright_id example.quillon.Listwright)

install(TARGETS listwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS listwright-gui LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/listwright)
# The skins tool is built in its own change; it belongs beside the executable once it exists.
if(TARGET listwright-skins)
  install(TARGETS listwright-skins RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/help/TABULIST.html DESTINATION ${CMAKE_INSTALL_DATADIR}/listwright)
install(FILES ${listwright_data}/${listwright_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${listwright_data}/${listwright_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${listwright_data}/icons/listwright.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${listwright_data}/icons/hicolor/${size}x${size}/listwright.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/listwright.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/listwright.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME listwright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME listwright)
set(CPACK_PACKAGE_VENDOR "Quillon Software")
set(CPACK_PACKAGE_CONTACT "Quillon Software <listwright@quillon.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "list a folder tree with the facts of every file")
set(CPACK_PACKAGE_DESCRIPTION "Listwright turns a directory tree into a listing: a plain-text,
comma-delimited or HTML file, or printed pages, with the name, size, date and attributes of
every file and the details inside programs, MP3 files, pictures and documents. It has a
desktop window and a command line that needs no display.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quillon.example/listwright/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Library dependencies come from the linked shared libraries, the module's included. Qt loads
# its display plugins at run time, so no library link names them: the package that holds them
# is named here, with the MIME database the type names of files come from.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, shared-mime-info")
# The printed pages were laid out with these fonts; xdg-open opens the manual and exports.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
include(CPack)
