# The Debian package: `cpack -G DEB` in the build folder makes tessaly_<version>_<arch>.deb from the
# installation of the whole build under /usr. Library dependencies come from the binaries
# (dpkg-shlibdeps); the list below adds what the programs load or call at run time.
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brevant")
set(CPACK_PACKAGE_CONTACT "Brevant <suporte@brevant.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor e impressão de etiquetas com dados e contadores")
# One string: pieces given apart would be joined by ";" as a list. Lines under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Tessaly desenha etiquetas e documentos (textos, códigos de barras, figuras,
formas, mapas de risco e etiquetas de arquivo com cores), liga-os a cadastros
e imprime uma ou várias etiquetas por folha, com cópias e contadores.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries of the program folder are the package's own; dpkg-shlibdeps finds them there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# Loaded or called at run time, so invisible to dpkg-shlibdeps: the barcode encoder, the window
# system's platform plugin, the metric twins of the usual fonts, Qt's Portuguese texts, the printing
# system's client, the readers of WebP and TIFF pictures, Qt's SQLite driver (external sources; the
# PostgreSQL one is recommended).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libzint2.11, qt6-qpa-plugins, libqt6svg6, fonts-liberation2, fontconfig, qt6-translations-l10n, cups-client, qt6-image-formats-plugins, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, printer-driver-cups-pdf, xdg-utils, libqt6sql6-psql")
# CPack calls ldconfig from maintainer scripts it writes for any library under /usr/lib. Ours
# live in the program folder, which the loader never searches (the programs name it in their
# run path), so the package needs no maintainer script: naming the two here, with no such files
# to ship, keeps CPack from writing them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_BINARY_DIR}/no-maintainer-script/postinst;${CMAKE_CURRENT_BINARY_DIR}/no-maintainer-script/postrm")
include(CPack)
