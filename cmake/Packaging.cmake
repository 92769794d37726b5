# `cpack` (make package): a Debian package and a .tar.gz of the installed tree, in the build folder.
set(CPACK_PACKAGE_NAME vantorel-checker)
set(CPACK_PACKAGE_VENDOR "Divevudoda")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Syntax checker for Oracle SQL scripts, without a database")
set(CPACK_PACKAGE_DESCRIPTION
    "Checks the syntax of Oracle SQL script files with a parser of its own and reports every error
with its line, column, the offending token and the tokens expected there. It brings the
command-line checker vantorel-check (text, JSON, SARIF, GitHub and gcc-style reports, a formatter,
pre-commit hooks) and the desktop program vantorel-checker (file list, highlighting editor).")
set(CPACK_PACKAGE_CONTACT "Divevudoda <support@divevudoda.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.divevudoda.example/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Divevudoda <support@divevudoda.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs load (Qt, QScintilla, toml++, the C++ runtime) become dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET vantorel-checker)
  # Loaded as plugins, so not seen by shlibdeps: the SVG icons.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
endif()

include(CPack)
