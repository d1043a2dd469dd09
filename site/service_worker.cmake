# Writes SITE/service-worker.js from TEMPLATE, site/service-worker.js: the list of the
# site's files, and the name of the build, made from the contents of those files and of the
# template, so that each build keeps its files under a name of its own.
# usage: cmake -DSITE=DIR -DTEMPLATE=FILE -P service_worker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
file(SHA256 ${TEMPLATE} contents)
# The site's folder itself, which is how a visit names the page.
set(SCANFILL_FILES "'./'")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND contents " ${file} ${hash}")
  string(APPEND SCANFILL_FILES ", '${file}'")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 SCANFILL_BUILD)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
