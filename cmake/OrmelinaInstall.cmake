# The install: the program folder is installed whole (the programs find each other, the control
# library, the content and the help beside themselves), with links in bin/ whose names cannot clash
# with other software, and XDG desktop entries and icons for the programs a user starts.
#
#   cmake --install build --prefix /usr/local      (or ~/.local; DESTDIR is honoured)
#
#   <prefix>/lib/ormelina/           the program folder, as build/bin/ is laid out
#   <prefix>/bin/ormelina ...        relative links into it, so the prefix can be moved
#   <prefix>/share/applications/     ormelina.desktop ...
#   <prefix>/share/icons/hicolor/    the programs' icons

include(GNUInstallDirs)

set(ORMELINA_INSTALL_PROGRAM_DIR lib/ormelina CACHE STRING
    "Where the program folder goes, relative to the install prefix")

# ormelina_install_program(<target> [LINK <name>]
#                          [DESKTOP_NAME <name> DESKTOP_COMMENT <text> ICON <file>])
#
# Installs the program into the program folder. LINK puts a link <name> to it in bin/. DESKTOP_NAME
# also writes the desktop entry <name>.desktop (Exec and Icon are the link's name) and installs ICON
# as the link's icon: an SVG as scalable (with the PNG sizes its icon theme holds beside it), a square
# PNG of a standard size under its size, any other picture under share/pixmaps. Each program is listed (global properties ORMELINA_PROGRAMS and
# ORMELINA_PROGRAM_LINKS) so that the tests check every one.
function(ormelina_install_program target)
    cmake_parse_arguments(ARG "" "LINK;DESKTOP_NAME;DESKTOP_COMMENT;ICON" "" ${ARGN})
    install(TARGETS ${target} RUNTIME DESTINATION ${ORMELINA_INSTALL_PROGRAM_DIR})
    set_property(GLOBAL APPEND PROPERTY ORMELINA_PROGRAMS ${target})
    if(NOT ARG_LINK)
        return()
    endif()
    set_property(GLOBAL APPEND PROPERTY ORMELINA_PROGRAM_LINKS ${ARG_LINK})

    get_target_property(file_name ${target} OUTPUT_NAME)
    if(NOT file_name)
        set(file_name ${target})
    endif()
    # A relative link made here and installed as it stands.
    file(RELATIVE_PATH relative /prefix/${CMAKE_INSTALL_BINDIR}
        /prefix/${ORMELINA_INSTALL_PROGRAM_DIR}/${file_name})
    set(links_dir ${CMAKE_BINARY_DIR}/install-links)
    file(MAKE_DIRECTORY ${links_dir})
    file(CREATE_LINK ${relative} ${links_dir}/${ARG_LINK} SYMBOLIC)
    install(FILES ${links_dir}/${ARG_LINK} DESTINATION ${CMAKE_INSTALL_BINDIR})

    if(NOT ARG_DESKTOP_NAME)
        return()
    endif()
    set(desktop_file ${CMAKE_BINARY_DIR}/install-desktop/${ARG_LINK}.desktop)
    file(CONFIGURE OUTPUT ${desktop_file} CONTENT "[Desktop Entry]
Type=Application
Name=${ARG_DESKTOP_NAME}
Comment=${ARG_DESKTOP_COMMENT}
Exec=${ARG_LINK}
TryExec=${ARG_LINK}
Icon=${ARG_LINK}
Terminal=false
Categories=Education;History;
")
    install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    if(ARG_ICON)
        # The icon may be drawn by the build, so its size is read when it is installed.
        install(CODE "ormelina_install_icon([[${ARG_ICON}]] [[${ARG_LINK}]] [[${CMAKE_INSTALL_DATADIR}]])")
    endif()
endfunction()

# Runs at install time (defined in the install script below).
install(CODE [[
function(ormelina_install_icon source name data_dir)
    if(NOT EXISTS "${source}")
        message(WARNING "No icon for ${name}: ${source} is missing")
        return()
    endif()
    get_filename_component(extension "${source}" LAST_EXT)
    string(TOLOWER "${extension}" extension)
    set(folder pixmaps)
    if(extension STREQUAL ".svg")
        set(folder icons/hicolor/scalable/apps)
    elseif(extension STREQUAL ".png")
        # Width and height are the big-endian words at bytes 16 and 20 of the header.
        file(READ "${source}" header OFFSET 16 LIMIT 8 HEX)
        string(SUBSTRING "${header}" 0 8 width_hex)
        string(SUBSTRING "${header}" 8 8 height_hex)
        math(EXPR width "0x${width_hex}")
        math(EXPR height "0x${height_hex}")
        if(width EQUAL height AND width MATCHES "^(16|22|24|32|48|64|96|128|256|512)$")
            set(folder icons/hicolor/${width}x${height}/apps)
        endif()
    endif()
    set(prefix "${CMAKE_INSTALL_PREFIX}")
    if(NOT IS_ABSOLUTE "${data_dir}")
        set(data_dir "${prefix}/${data_dir}")
    endif()
    # file(INSTALL) puts $DESTDIR in front itself.
    file(INSTALL "${source}" DESTINATION "${data_dir}/${folder}" RENAME "${name}${extension}")
    # A scalable icon of an icon theme brings the theme's pictures of the same name beside it
    # (<theme>/<n>x<n>/apps/), as menus, docks and window lists draw these sizes.
    get_filename_component(source_folder "${source}" DIRECTORY)
    get_filename_component(base "${source}" NAME_WLE)
    if(extension STREQUAL ".svg" AND source_folder MATCHES "/scalable/apps$")
        get_filename_component(theme "${source_folder}/../.." ABSOLUTE)
        file(GLOB pictures "${theme}/*x*/apps/${base}.png")
        foreach(picture IN LISTS pictures)
            get_filename_component(size_folder "${picture}" DIRECTORY)
            get_filename_component(size_folder "${size_folder}" DIRECTORY)
            get_filename_component(size "${size_folder}" NAME)
            if(size MATCHES "^([0-9]+)x([0-9]+)$")
                file(INSTALL "${picture}" DESTINATION "${data_dir}/icons/hicolor/${size}/apps"
                    RENAME "${name}.png")
            endif()
        endforeach()
    endif()
endfunction()
]])
