# What `cmake --install` puts where: the programs, their manual pages, the desktop program's help
# page, menu entry and icon, and the README and licence. Relative destinations, so that one tree
# serves every prefix and the packages.
set(VC_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vantorel-checker)
set(VC_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantorel-checker)

# Manual pages from the programs' own --help and --version, with the sections of docs/man/NAME.h2m.
find_program(VC_HELP2MAN help2man)
find_program(VC_GZIP gzip)
if(CMAKE_CROSSCOMPILING)
  set(VC_MAN_PAGES OFF)
elseif(VC_HELP2MAN AND VC_GZIP)
  set(VC_MAN_PAGES ON)
else()
  message(WARNING "help2man or gzip not found: no manual pages (scripts/install-deps installs them)")
  set(VC_MAN_PAGES OFF)
endif()

function(vc_install_program target summary)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(NOT VC_MAN_PAGES)
    return()
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${target}.1)
  set(include ${PROJECT_SOURCE_DIR}/docs/man/${target}.h2m)
  set(include_option)
  set(depends ${target})
  if(EXISTS ${include})
    set(include_option --include=${include})
    list(APPEND depends ${include})
  endif()
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${VC_HELP2MAN} --no-info --no-discard-stderr --section=1 --name=${summary} ${include_option}
            --output=${page} $<TARGET_FILE:${target}>
    COMMAND ${VC_GZIP} -9nf ${page}
    DEPENDS ${depends}
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

vc_install_program(vantorel-check "check the syntax of Oracle SQL scripts without a database")
if(TARGET vantorel-checker)
  vc_install_program(vantorel-checker "check Oracle SQL scripts in a desktop editor")
  install(FILES ${PROJECT_SOURCE_DIR}/src/app/help.htm DESTINATION ${VC_DATA_DIR})
  install(FILES ${PROJECT_SOURCE_DIR}/src/app/vantorel-checker.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/vantorel-checker.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
if(TARGET vantorel-lsp)
  vc_install_program(vantorel-lsp "language server for Oracle SQL scripts")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${VC_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${VC_DOC_DIR} RENAME copyright)
