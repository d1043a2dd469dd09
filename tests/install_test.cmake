# Installs the build in BUILD_DIR into a temporary root and checks that every installed file is
# where a desktop, a software centre, man and Debian's tools look for it, and that each says
# what it should; then builds the Debian package, when the tools for it are at hand, and checks
# its fields and the same files in it. Run as:
#   cmake -D BUILD_DIR=<build> -D SOURCE_DIR=<source> -D VERSION=<project version> -P <this file>
set(root "${BUILD_DIR}/install-test")
file(REMOVE_RECURSE "${root}")

function(fail message)
  message(FATAL_ERROR "${message}")
endfunction()

function(expect_file path)
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    fail("missing ${path}")
  endif()
endfunction()

# Checks that `path` is compressed as Debian wants it (gzip at the highest level, no file name
# or time stamp in the header) and puts its text into `out`.
function(read_gzip path out)
  expect_file("${path}")
  file(READ "${path}" header LIMIT 10 HEX)
  # ID1 ID2 CM, FLG, MTIME (4 bytes), XFL, OS: deflate, no name, no time, maximum compression.
  if(NOT header MATCHES "^1f8b08000000000002")
    fail("${path}: not gzip -9n output (header ${header})")
  endif()
  execute_process(COMMAND gzip -dc "${path}" RESULT_VARIABLE failed OUTPUT_VARIABLE text)
  if(failed)
    fail("${path}: gzip cannot decompress it")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The files of the package below `usr`, the /usr of an installation or an unpacked package.
function(check_tree usr)
  set(program "${usr}/bin/scanfill")
  expect_file("${program}")
  execute_process(COMMAND test -x "${program}" RESULT_VARIABLE notExecutable)
  if(notExecutable)
    fail("${program} is not executable")
  endif()

  # The menu entry starts the program and names an icon that is installed.
  set(entry "${usr}/share/applications/scanfill.desktop")
  expect_file("${entry}")
  file(STRINGS "${entry}" execLine REGEX "^Exec=")
  if(NOT execLine STREQUAL "Exec=scanfill")
    fail("${entry}: expected Exec=scanfill, found '${execLine}'")
  endif()
  file(STRINGS "${entry}" iconLine REGEX "^Icon=")
  if(NOT iconLine MATCHES "^Icon=([^/]+)$")
    fail("${entry}: expected an icon named by a theme name, found '${iconLine}'")
  endif()
  set(icon "${usr}/share/icons/hicolor/scalable/apps/${CMAKE_MATCH_1}.svg")
  expect_file("${icon}")
  file(READ "${icon}" svg)
  if(NOT svg MATCHES "<svg[^>]* xmlns=\"http://www.w3.org/2000/svg\"[^>]*viewBox=")
    fail("${icon}: not a scalable SVG image")
  endif()

  # AppStream: one component, in a file named after its id, launched by the menu entry above,
  # released in this version.
  file(GLOB metainfos "${usr}/share/metainfo/*")
  list(LENGTH metainfos count)
  if(NOT count EQUAL 1)
    fail("expected one file in ${usr}/share/metainfo, found: ${metainfos}")
  endif()
  file(READ "${metainfos}" xml)
  get_filename_component(metainfoName "${metainfos}" NAME)
  if(NOT xml MATCHES "<id>([^<]+)</id>")
    fail("${metainfos}: no component id")
  endif()
  if(NOT metainfoName STREQUAL "${CMAKE_MATCH_1}.metainfo.xml")
    fail("${metainfos}: the file name does not match the component id ${CMAKE_MATCH_1}")
  endif()
  if(NOT xml MATCHES "<launchable type=\"desktop-id\">scanfill.desktop</launchable>")
    fail("${metainfos}: the launchable is not scanfill.desktop")
  endif()
  if(NOT xml MATCHES "<project_license>MIT</project_license>")
    fail("${metainfos}: project_license is not MIT")
  endif()
  if(NOT xml MATCHES "<release version=\"([^\"]*)\"" OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
    fail("${metainfos}: the release is '${CMAKE_MATCH_1}', the project's version ${VERSION}")
  endif()
  if(xml MATCHES "@[A-Za-z_]+@")
    fail("${metainfos}: a template variable was left unset: ${CMAKE_MATCH_0}")
  endif()

  # The manual page, in section 1, of this version.
  read_gzip("${usr}/share/man/man1/scanfill.1.gz" page)
  if(NOT page MATCHES "^\\.TH SCANFILL 1 [^\n]* \"Scanfill ([^\"]*)\"" OR
     NOT CMAKE_MATCH_1 STREQUAL VERSION)
    fail("scanfill.1: its title line does not name Scanfill ${VERSION}")
  endif()
  if(NOT page MATCHES "\n\\.SH NAME\nscanfill \\\\- ")
    fail("scanfill.1: no NAME section with the line man's whatis reads")
  endif()
  if(page MATCHES "@[A-Za-z_]+@")
    fail("scanfill.1: a template variable was left unset: ${CMAKE_MATCH_0}")
  endif()

  # The changelog, in Debian's format, its latest entry of this version.
  set(doc "${usr}/share/doc/scanfill")
  read_gzip("${doc}/changelog.gz" changelog)
  if(NOT changelog MATCHES "^scanfill \\(([^)]*)\\) [a-z-]+; urgency=[a-z]+\n" OR
     NOT CMAKE_MATCH_1 STREQUAL VERSION)
    fail("changelog.gz: the latest entry is not scanfill (${VERSION}):\n${changelog}")
  endif()
  set(date "(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-9][0-9]? [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]")
  set(time "[0-9][0-9]:[0-9][0-9]:[0-9][0-9] [+-][0-9][0-9][0-9][0-9]")
  if(NOT changelog MATCHES "\n -- [^<\n]+ <[^>\n]+>  ${date} ${time}\n")
    fail("changelog.gz: no trailer line with the maintainer and a date:\n${changelog}")
  endif()

  # The copyright file, machine-readable, with the text of LICENSE.
  set(copyright "${doc}/copyright")
  expect_file("${copyright}")
  file(READ "${copyright}" text)
  set(format "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
  if(NOT text MATCHES "^Format: ${format}\n")
    fail("${copyright}: not in the machine-readable format")
  endif()
  if(NOT text MATCHES "\nFiles: \\*\nCopyright: ([^\n]+)\nLicense: Expat\n")
    fail("${copyright}: no paragraph for all files under the Expat (MIT) licence")
  endif()
  file(READ "${SOURCE_DIR}/LICENSE" licence)
  if(NOT licence MATCHES "\nCopyright \\(c\\) ${CMAKE_MATCH_1}\n")
    fail("${copyright}: its copyright notice is not LICENSE's")
  endif()
  # The licence paragraph back in plain text: no indent, " ." lines empty.
  if(NOT text MATCHES "\n\nLicense: Expat\n(.*)$")
    fail("${copyright}: no licence paragraph for Expat")
  endif()
  set(paragraph "${CMAKE_MATCH_1}")
  # Every line of it indented by one space, and none empty: an empty line would end it.
  if(NOT "\n${paragraph}" MATCHES "^(\n [^ \t\n][^\n]*)+\n$")
    fail("${copyright}: the licence text is not indented line by line, or has an empty line")
  endif()
  string(REPLACE "\n .\n" "\n\n" shipped "\n${paragraph}")
  string(REPLACE "\n " "\n" shipped "${shipped}")
  string(FIND "${licence}" "Permission is hereby granted" start)
  string(SUBSTRING "${licence}" ${start} -1 expected)
  string(STRIP "${shipped}" shipped)
  string(STRIP "${expected}" expected)
  if(NOT shipped STREQUAL expected)
    fail("${copyright}: the licence text differs from LICENSE:\n${shipped}")
  endif()
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${root}/usr"
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  fail("cmake --install failed")
endif()
check_tree("${root}/usr")

find_program(DPKG_DEB dpkg-deb)
get_filename_component(cmakeDir "${CMAKE_COMMAND}" DIRECTORY)
find_program(CPACK cpack HINTS "${cmakeDir}")
if(NOT DPKG_DEB OR NOT CPACK)
  message(STATUS "dpkg-deb or cpack not found: the Debian package is not checked")
  return()
endif()
set(packageDir "${root}/package")
execute_process(COMMAND "${CPACK}" -G DEB -B "${packageDir}" WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB packages "${packageDir}/*.deb")
if(failed OR NOT packages)
  fail("cpack -G DEB failed:\n${log}")
endif()
execute_process(COMMAND "${DPKG_DEB}" -x ${packages} "${root}/unpacked" RESULT_VARIABLE failed)
if(failed)
  fail("dpkg-deb cannot unpack ${packages}")
endif()
check_tree("${root}/unpacked/usr")

execute_process(COMMAND "${DPKG_DEB}" -f ${packages} Package Version Depends Recommends
                OUTPUT_VARIABLE fields)
if(NOT fields MATCHES "Package: scanfill\n" OR NOT fields MATCHES "Version: ${VERSION}\n" OR
   NOT fields MATCHES "Depends: [^\n]*libqt6widgets6" OR
   NOT fields MATCHES "Recommends: qt6-wayland\n")
  fail("unexpected package fields:\n${fields}")
endif()
# The extended description is packaging/description.txt, each line indented by one space and
# blank lines written " .", nothing escaped or lost.
execute_process(COMMAND "${DPKG_DEB}" -f ${packages} Description OUTPUT_VARIABLE description)
file(READ "${SOURCE_DIR}/packaging/description.txt" expected)
string(STRIP "${expected}" expected)
string(REPLACE "\n" "\n " expected "${expected}")
string(REPLACE "\n \n" "\n .\n" expected "${expected}")
if(NOT description MATCHES "^[^\n]+\n (.*)\n$" OR NOT CMAKE_MATCH_1 STREQUAL expected)
  fail("the extended description is not packaging/description.txt:\n${description}")
endif()
