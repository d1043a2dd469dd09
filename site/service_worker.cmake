# Writes SITE/service-worker.js from TEMPLATE, site/service-worker.js: the list of the
# site's files with the digest of each, and the name of the build, made from the contents of
# those files and of the template, so that each build keeps its files under a name of its own.
# usage: cmake -DSITE=DIR -DTEMPLATE=FILE -P service_worker.cmake
cmake_minimum_required(VERSION 3.25)

# The digest of `file` as Subresource Integrity writes it: "sha256-" and its SHA-256 in base64.
# Each three bytes (six hex digits) give four characters; the digest's 32 bytes are ten such
# groups and two bytes, which are given a zero byte more, and whose last character is then "=".
function(integrity file out)
  file(SHA256 ${file} hex)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(base64 "")
  foreach(at RANGE 0 60 6)
    string(SUBSTRING "${hex}00" ${at} 6 group)
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING ${alphabet} ${index} 1 character)
      string(APPEND base64 ${character})
    endforeach()
  endforeach()
  string(SUBSTRING ${base64} 0 43 base64)
  set(${out} "sha256-${base64}=" PARENT_SCOPE)
endfunction()

file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
file(SHA256 ${TEMPLATE} contents)
# The site's folder itself, which is how a visit names the page.
integrity(${SITE}/index.html page)
set(SCANFILL_FILES "['./', '${page}']")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  integrity(${SITE}/${file} digest)
  string(APPEND contents " ${file} ${hash}")
  string(APPEND SCANFILL_FILES ", ['${file}', '${digest}']")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 SCANFILL_BUILD)
# The list stands in the template as a comment, so that the template itself is a script a linter
# reads: the comment, markers and all, gives way to the list.
file(READ ${TEMPLATE} template)
string(REPLACE [[/* @SCANFILL_FILES@ */]] "${SCANFILL_FILES}" template "${template}")
include(${CMAKE_CURRENT_LIST_DIR}/strip_comments.cmake)
strip_comments("${template}" js template)
file(CONFIGURE OUTPUT ${SITE}/service-worker.js CONTENT "${template}" @ONLY)
