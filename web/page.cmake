# The page's files, light to fetch: the pictures travel as PNG (a seventh of the BMPs' bytes),
# which the page turns back into the very BMP files the program reads, and the program's files
# gzipped, which the page unpacks. Run with cmake -P:
#   -DMODE=convert -DCONVERT=convert -DBMP=in.bmp -DPNG=out.png
#       one picture's pixels in the BMP file's order (rows bottom-up, blue first), as an 8-bit
#       three-channel PNG, not interlaced, no other chunks: unfiltered, its rows are the file's
#   -DMODE=page -DWEB=web-dir -DDATA=data-dir -DPICTURES=png-dir -DICONS=icon-dir -DOUT=page-dir
#       -DLOCALE=mo-dir
#       the page, its icons, its program gzipped, its pictures folder, its catalogues (locale/) and
#       load.json: the program's files, every picture with its BMP header, sizes and address, and
#       the languages of the catalogues; and its service worker,
#       which keeps those files for a visit without the network (web/service-worker.js)
#   -DMODE=copy -DFROM=page-dir -DOUT=dir [-DLEAVE_OUT=name.png]
#       what the page in page-dir fetches, nothing of the build's own, into dir (tools/web
#       --dist); a LEAVE_OUT picture stays listed in load.json but is not copied (a test's page)
cmake_minimum_required(VERSION 3.16)

# The page, its scripts, its manifest and icons, its listing and its program gzipped.
set(PAGE_FILES index.html load.js text.js manifest.webmanifest super-vorandel.svg super-vorandel-256.png
    load.json super-vorandel.js.gz super-vorandel.wasm.gz super-vorandel.data.gz
    service-worker.js)

if(MODE STREQUAL "copy")
  file(REMOVE_RECURSE ${OUT}/pictures)
  file(MAKE_DIRECTORY ${OUT}/pictures)
  foreach(name ${PAGE_FILES})
    file(COPY ${FROM}/${name} DESTINATION ${OUT})
  endforeach()
  file(REMOVE_RECURSE ${OUT}/locale)
  file(GLOB catalogues ${FROM}/locale/*.mo.gz)
  if(catalogues)
    file(COPY ${catalogues} DESTINATION ${OUT}/locale)
  endif()
  file(GLOB pictures ${FROM}/pictures/*.png)
  foreach(picture ${pictures})
    get_filename_component(name ${picture} NAME)
    if(NOT name STREQUAL "${LEAVE_OUT}")
      file(COPY ${picture} DESTINATION ${OUT}/pictures)
    endif()
  endforeach()
  return()
endif()

if(MODE STREQUAL "convert")
  get_filename_component(folder ${PNG} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(
    COMMAND ${CONVERT} ${BMP} -flip -separate -swap 0,2 -combine -strip -interlace none
            -define png:compression-level=9 PNG24:${PNG}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not write ${PNG}")
  endif()
  return()
endif()

# A little-endian number of `bytes` bytes at `offset` of a hex string.
function(read_le hex offset bytes out)
  set(value 0)
  math(EXPR last "${bytes} - 1")
  foreach(i RANGE ${last} 0 -1)
    math(EXPR at "(${offset} + ${i}) * 2")
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR value "${value} * 256 + 0x${byte}")
  endforeach()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${OUT}/pictures)
file(GLOB bmps RELATIVE ${DATA} ${DATA}/*.bmp)
list(SORT bmps)
set(entries "")
foreach(name ${bmps})
  get_filename_component(stem ${name} NAME_WE)
  file(READ ${DATA}/${name} header LIMIT 54 HEX)
  read_le("${header}" 10 4 pixelsAt)
  read_le("${header}" 18 4 width)
  read_le("${header}" 22 4 height)
  read_le("${header}" 28 2 bits)
  # What the page writes back: 24 bits a pixel, rows bottom-up, right after a 54-byte header.
  if(NOT pixelsAt EQUAL 54 OR NOT bits EQUAL 24 OR height GREATER 2147483647)
    message(FATAL_ERROR "${name}: not a 24-bit bottom-up BMP with a 54-byte header")
  endif()
  file(SIZE ${PICTURES}/${stem}.png bytes)
  file(COPY ${PICTURES}/${stem}.png DESTINATION ${OUT}/pictures)
  list(APPEND entries "    {\"name\": \"${name}\", \"address\": \"pictures/${stem}.png\", \"bytes\": ${bytes}, \"width\": ${width}, \"height\": ${height}, \"header\": \"${header}\"}")
endforeach()
string(REPLACE ";" ",\n" entries "${entries}")

# The page, its loading script, the manifest a home-screen launch reads and the desktop's icons:
# the drawing for browsers, a picture for iOS. What browsers do to a walk is said by the
# program's own script (web/page_calls.js).
file(COPY ${WEB}/index.html ${WEB}/load.js ${WEB}/text.js ${WEB}/manifest.webmanifest
     ${ICONS}/super-vorandel.svg ${ICONS}/super-vorandel-256.png DESTINATION ${OUT})
# In the order the page takes them: the script, the compiled code, the packed files.
set(files "")
foreach(name super-vorandel.js super-vorandel.wasm super-vorandel.data)
  execute_process(COMMAND gzip -9 -n -c ${OUT}/${name} OUTPUT_FILE ${OUT}/${name}.gz
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not gzip ${OUT}/${name}")
  endif()
  file(SIZE ${OUT}/${name}.gz bytes)
  list(APPEND files "    {\"address\": \"${name}.gz\", \"bytes\": ${bytes}}")
endforeach()
string(REPLACE ";" ",\n" files "${files}")

# The catalogues, by their language's code.
file(REMOVE_RECURSE ${OUT}/locale)
file(GLOB catalogues ${LOCALE}/*.mo)
set(languages "")
set(catalogue_files "")
# Gzipped, as the program's files; the page fetches the one of the language in use, and the
# service worker keeps each one a visit fetched (none travels only to be kept), so that a visit
# without the network speaks the language it spoke online.
file(MAKE_DIRECTORY ${OUT}/locale)
foreach(mo ${catalogues})
  get_filename_component(code ${mo} NAME_WE)
  execute_process(COMMAND gzip -9 -n -c ${mo} OUTPUT_FILE ${OUT}/locale/${code}.mo.gz
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not gzip ${mo}")
  endif()
  list(APPEND languages "\"${code}\"")
  list(APPEND catalogue_files locale/${code}.mo.gz)
endforeach()
string(REPLACE ";" ", " languages "${languages}")

file(WRITE ${OUT}/load.json "{\n  \"program\": [\n${files}\n  ],\n  \"pictures\": [\n${entries}\n  ],\n  \"languages\": [${languages}]\n}\n")

# What the service worker keeps for a visit without the network: every file the page fetches,
# each with its SHA-256 (and a packed file's unpacked one too: a host may unpack it on the way),
# under a cache named by a hash of them all, so that a new build's files go to a cache of their
# own and a file of another build is never taken. The home screen's picture stays out: the first
# visit must stay light, and a launch from the home screen already has it.
set(kept index.html load.js text.js manifest.webmanifest super-vorandel.svg load.json)
foreach(name super-vorandel.js super-vorandel.wasm super-vorandel.data)
  list(APPEND kept ${name}.gz)
endforeach()
foreach(name ${bmps})
  get_filename_component(stem ${name} NAME_WE)
  list(APPEND kept pictures/${stem}.png)
endforeach()
list(APPEND kept ${catalogue_files})
set(listing "")
foreach(address ${kept})
  file(SHA256 ${OUT}/${address} digest)
  set(entry "    {\"address\": \"${address}\", \"sha256\": [\"${digest}\"")
  if(address MATCHES "^locale/(.*)\\.gz$")
    file(SHA256 ${LOCALE}/${CMAKE_MATCH_1} plain)
    string(APPEND entry ", \"${plain}\"")
  elseif(address MATCHES "^(.*)\\.gz$")
    file(SHA256 ${OUT}/${CMAKE_MATCH_1} plain)
    string(APPEND entry ", \"${plain}\"")
  endif()
  if(address MATCHES "^locale/")
    list(APPEND listing "${entry}], \"optional\": true}")
  else()
    list(APPEND listing "${entry}]}")
  endif()
endforeach()
string(REPLACE ";" ",\n" listing "${listing}")
string(SHA256 build "${listing}")
file(READ ${WEB}/service-worker.js worker)
file(WRITE ${OUT}/service-worker.js
  "// Written by the build (web/page.cmake): this build's files and the name of their cache.\n"
  "const BUILD = {\n  hash: '${build}',\n  files: [\n${listing}\n  ],\n};\n${worker}")
