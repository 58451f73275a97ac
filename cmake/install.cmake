# The game finds its files at ../share/voidlark from wherever it is installed.
install(TARGETS voidlark DESTINATION bin)
install(DIRECTORY data ${assets} DESTINATION share/voidlark)
install(FILES packaging/voidlark.desktop DESTINATION share/applications)
install(FILES ${assets}/pictures/system/icon/voidlark.png DESTINATION share/icons/hicolor/256x256/apps)

# The font's licence has to travel with the font.
foreach(package fonts-mplus timgm6mb-soundfont)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION share/doc/voidlark RENAME ${package}.copyright OPTIONAL)
endforeach()
