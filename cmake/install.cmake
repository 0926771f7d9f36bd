# What `cmake --install` and the Debian package put where: the two programs, a menu entry,
# icons drawn by the program itself, AppStream metadata, a man page and the Debian docs.

include(GNUInstallDirs)

set(TESSARINE_APP_ID org.tessarine.Tessarine)

install(TARGETS tessarine tessarine-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The starter library, which the window copies into a preset folder that holds no preset
# (presets/starter_presets.h): installed under the data of the package, and copied into the
# build folder, where a window started from build/ finds it the same way.
file(GLOB starter_presets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/presets/*.txt)
set(starter_copies)
foreach(preset ${starter_presets})
    get_filename_component(name ${preset} NAME)
    set(copy ${CMAKE_BINARY_DIR}/share/tessarine/presets/${name})
    add_custom_command(
        OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${preset} ${copy}
        DEPENDS ${preset}
        VERBATIM)
    list(APPEND starter_copies ${copy})
endforeach()
add_custom_target(tessarine-starter-presets DEPENDS ${starter_copies})
add_dependencies(tessarine tessarine-starter-presets)
install(FILES ${starter_presets} DESTINATION ${CMAKE_INSTALL_DATADIR}/tessarine/presets)

install(FILES ${PROJECT_SOURCE_DIR}/data/${TESSARINE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

string(TIMESTAMP TESSARINE_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${PROJECT_SOURCE_DIR}/data/${TESSARINE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${TESSARINE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${TESSARINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the program's own wall tile, rendered at each size of the hicolor theme by
# tessarine-render from a one-line preset, with a fixed seed so every build draws the same.
set(icons)
foreach(size 16 24 32 48 64 128 256)
    set(folder ${CMAKE_BINARY_DIR}/icons/${size}x${size})
    file(WRITE ${CMAKE_BINARY_DIR}/icons/size-${size}.txt "<size>${size}</size>\r\n")
    add_custom_command(
        OUTPUT ${folder}/${TESSARINE_APP_ID}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/render
        COMMAND tessarine-render --preset ${CMAKE_BINARY_DIR}/icons/size-${size}.txt --seed 7
                --format png --out ${folder}/render
        COMMAND ${CMAKE_COMMAND} -E copy ${folder}/render/Wall.png ${folder}/${TESSARINE_APP_ID}.png
        DEPENDS tessarine-render
        COMMENT "Drawing the ${size}x${size} icon"
        VERBATIM)
    list(APPEND icons ${folder}/${TESSARINE_APP_ID}.png)
    install(FILES ${folder}/${TESSARINE_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants man pages and changelogs compressed, without a time stamp in the gzip header.
set(render_man ${CMAKE_BINARY_DIR}/data/tessarine-render.1)
set(window_man ${CMAKE_BINARY_DIR}/data/tessarine.1)
set(changelog ${CMAKE_BINARY_DIR}/data/changelog)
configure_file(${PROJECT_SOURCE_DIR}/data/tessarine-render.1.in ${render_man} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/tessarine.1.in ${window_man} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${changelog} @ONLY)
add_custom_command(
    OUTPUT ${render_man}.gz ${window_man}.gz ${changelog}.gz
    COMMAND gzip -9nkf ${render_man} ${window_man} ${changelog}
    DEPENDS ${render_man} ${window_man} ${changelog}
    VERBATIM)
add_custom_target(tessarine-data ALL DEPENDS ${icons} ${render_man}.gz ${window_man}.gz
                                             ${changelog}.gz)
install(FILES ${render_man}.gz ${window_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Under the package's name, as Debian keeps a package's documents.
install(FILES ${changelog}.gz ${PROJECT_SOURCE_DIR}/data/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessarine)

# The Debian package (scripts/package.sh). Its dependencies come from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessarine developers")
set(CPACK_PACKAGE_CONTACT "The Tessarine developers <developers@tessarine.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "square texture tiles for top-down 2D game maps")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessarine renders a brick wall tile, a wall-top tile and a floor tile from
one set of parameters, shows them enlarged and as a room, and exports them
for a game. tessarine-render does the same from the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, where no linker sees them: the display plugin and the form's face.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, fonts-wine")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
