# The Debian package: `cpack -G DEB` in the build directory packs what
# cmake --install puts under /usr (see Install.cmake). The libraries it
# needs come from the binaries (dpkg-shlibdeps, of dpkg-dev); the packages
# it needs at run time that no binary links are named here: the fonts the
# game draws with and Qt's Chinese translations. The desktop's own triggers
# take in the desktop entry, the icons and the MIME type, so the package has
# no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marlune)
set(CPACK_PACKAGE_VENDOR "The Marlune team")
set(CPACK_PACKAGE_CONTACT "The Marlune team <${MARLUNE_CONTACT_ADDRESS}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${MARLUNE_HOME_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "typing game of rising character blocks, in English or Chinese")
set(CPACK_PACKAGE_DESCRIPTION "Rows of character blocks rise up the playfield, and the player types them
away before they reach the top, in an English group or in a Chinese group
whose GB2312 characters are typed through an input method (fcitx5 or ibus
with pinyin). The rows rise faster every thirty seconds; the best scores of
each group enter a high-score table, and every game is kept in a history
whose statistics show speed and accuracy over the games.")
# Installed as for real under /usr in the package's tree, so that the
# desktop entry names /usr/games/marlune and nothing updates the desktop's
# caches in the package.
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-liberation2, fonts-lato, fonts-arphic-gkai00mp, fonts-wqy-microhei, fonts-dejavu-core, qt6-translations-l10n")
# Native Wayland, the sans-serif Chinese face the toolkit's texts take first
# (the one Debian's desktops have; WenQuanYi Micro Hei, which the package
# depends on, stands in for it), and an input method with pinyin for the
# Chinese group.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-wayland, fonts-noto-cjk, fcitx5-chinese-addons | ibus-libpinyin, fcitx5-frontend-qt6 | ibus")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
