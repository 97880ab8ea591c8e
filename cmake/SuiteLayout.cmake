# The suite as it lies on a planner's machine: every program and library in one folder with its
# side files (data/, isomat.ini, Beispiele/, Vorlagen/, MATERIAL.DAT and its backup, Init.f2d,
# the bundled font, the wizard's wand/ and fenster/, the catalogue Katalog/ with TarnixZKW.def and
# ZKWmaterial.def, the language files in Localization/), the shell in solvanq/ and its databases
# in DataBase/. `cmake --install build` assembles it in build/suite unless another prefix is
# given; the chain and scripts/run.sh run from there, since every program finds its files beside
# itself.
# (a build folder configured before this rule still holds the system default; it moves too)
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
  set(CMAKE_INSTALL_PREFIX ${TARNIX_SUITE_DIR} CACHE PATH "Folder of the installed suite" FORCE)
endif()
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# `cmake --build build --target suite` builds exactly what the install step takes.
add_custom_target(suite)
if(TARGET tarnix_shipped_files)
  add_dependencies(suite tarnix_shipped_files)
endif()
# the shell lies in a folder of its own (below); an earlier layout left its program here
install(CODE "if(NOT IS_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}/solvanq\")
  file(REMOVE \"\${CMAKE_INSTALL_PREFIX}/solvanq\")
endif()")
# the GAEB libraries iodata32.so and gaeb2.so lie beside liblvexport.so, which loads them from there
foreach(target tarnix2 tarnix_beispiel TarnixAuto TarnixAutoEditor dxf revprobe lvexport orvane3d iodata32 gaeb2)
  if(TARGET ${target})
    install(TARGETS ${target} RUNTIME DESTINATION . LIBRARY DESTINATION .)
    add_dependencies(suite ${target})
  endif()
endforeach()
# What the chain's programs look for beside themselves, besides the material database and the
# editor's material list: the start project, the launcher's header picture, the bundled font and
# the work folder. Both chain folders (this one and the shell's TarnixAuto/) take them from here.
function(tarnix_install_chain_side_files destination)
  install(FILES ${PROJECT_SOURCE_DIR}/thermal/data/Init.f2d DESTINATION ${destination})
  install(FILES ${PROJECT_SOURCE_DIR}/autochain/launcher/res/header.png DESTINATION ${destination}
          RENAME TarnixAuto.png)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/thermal/ui/render/fonts DESTINATION ${destination})
  install(DIRECTORY DESTINATION ${destination}/data)
endfunction()
tarnix_install_chain_side_files(.)
install(DIRECTORY ${TARNIX_SHIPPED_DIR}/ DESTINATION .)
install(DIRECTORY DESTINATION Vorlagen)
if(TARGET tarnix_word_templates)
  add_dependencies(suite tarnix_word_templates)
  install(DIRECTORY ${TARNIX_WORD_TEMPLATES_DIR}/ DESTINATION Vorlagen)
endif()

# The language files of the update check and of the 3D view, for the programs of this folder.
set(suite_language_files ${PROJECT_SOURCE_DIR}/langupdate/data/revprobe.lng
    ${PROJECT_SOURCE_DIR}/sectionview/data/orvane3d.lng)
install(FILES ${suite_language_files} DESTINATION Localization)

# The shell in solvanq/ as its build folder holds it: the program with its module and database
# libraries and the update check, its installation (language files, version file, addresses,
# templates, the text control, the logos) and the folder TarnixAuto/ with the automation chain
# that it copies for each user; its databases with the login file lie in DataBase/ beside it.
if(TARGET solvanq)
  add_dependencies(suite solvanq)
  # (the targets were made before this folder set the install RPATH)
  set_target_properties(solvanq advertisement profwork tarnix_database revprobe PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS solvanq advertisement profwork tarnix_database revprobe
          RUNTIME DESTINATION solvanq LIBRARY DESTINATION solvanq)
  # the section module loads the 3D view from its own folder at its first "3D-Ansicht"
  if(TARGET orvane3d)
    install(TARGETS orvane3d LIBRARY DESTINATION solvanq)
  endif()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/shell/data/program/ DESTINATION solvanq)
  install(FILES ${suite_language_files} DESTINATION solvanq/Localization)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/shell/data/DataBase/ DESTINATION DataBase
          PATTERN connect.ini PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
  install(TARGETS tarnix2 TarnixAuto TarnixAutoEditor dxf RUNTIME DESTINATION solvanq/TarnixAuto)
  install(FILES ${TARNIX_SHIPPED_DIR}/MATERIAL.DAT ${TARNIX_SHIPPED_DIR}/MATERIAL.DAT.bak
          ${TARNIX_SHIPPED_DIR}/isomat.ini DESTINATION solvanq/TarnixAuto)
  tarnix_install_chain_side_files(solvanq/TarnixAuto)
endif()

# Tests that run the installed programs take the layout from this fixture.
if(TARNIX_TESTS AND TARNIX_GUI)
  add_test(NAME suite_layout_install
           COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${TARNIX_SUITE_DIR})
  # (an installation writes its manifest into the build folder: one at a time)
  set_tests_properties(suite_layout_install PROPERTIES FIXTURES_SETUP suite_layout RESOURCE_LOCK suite_install)
  add_test(NAME suite_layout_libraries
           COMMAND ${CMAKE_COMMAND} -DSUITE=${TARNIX_SUITE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckSuiteLibraries.cmake)
  set_tests_properties(suite_layout_libraries PROPERTIES FIXTURES_REQUIRED suite_layout)
endif()
