# The suite as it lies on a planner's machine: every program and library in one folder with its
# side files (data/, isomat.ini, Beispiele/, Vorlagen/, MATERIAL.DAT and its backup, Init.f2d,
# the bundled font). `cmake --install build` assembles it in build/suite unless another prefix
# is given; the chain and scripts/run.sh run from there, since every program finds its files
# beside itself.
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
# The shell is not among them: it runs from its build folder, beside its own installation, module
# library and databases (an earlier layout put it here, where it could not start).
install(CODE "file(REMOVE \"\${CMAKE_INSTALL_PREFIX}/solvanq\")")
foreach(target tarnix2 tarnix_beispiel TarnixAuto TarnixAutoEditor dxf revprobe lvexport orvane3d)
  if(TARGET ${target})
    install(TARGETS ${target} RUNTIME DESTINATION . LIBRARY DESTINATION .)
    add_dependencies(suite ${target})
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/thermal/data/Init.f2d DESTINATION .)
# the launcher's header picture, beside it
install(FILES ${PROJECT_SOURCE_DIR}/autochain/launcher/res/header.png DESTINATION . RENAME TarnixAuto.png)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/thermal/ui/render/fonts DESTINATION .)
install(DIRECTORY ${TARNIX_SHIPPED_DIR}/ DESTINATION .)
install(DIRECTORY DESTINATION data)
install(DIRECTORY DESTINATION Vorlagen)
if(TARGET tarnix_word_templates)
  add_dependencies(suite tarnix_word_templates)
  install(DIRECTORY ${TARNIX_WORD_TEMPLATES_DIR}/ DESTINATION Vorlagen)
endif()

# Tests that run the installed programs take the layout from this fixture.
if(TARNIX_TESTS AND TARNIX_GUI)
  add_test(NAME suite_layout_install
           COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${TARNIX_SUITE_DIR})
  set_tests_properties(suite_layout_install PROPERTIES FIXTURES_SETUP suite_layout)
  add_test(NAME suite_layout_libraries
           COMMAND ${CMAKE_COMMAND} -DSUITE=${TARNIX_SUITE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckSuiteLibraries.cmake)
  set_tests_properties(suite_layout_libraries PROPERTIES FIXTURES_REQUIRED suite_layout)
endif()
