# The translations: `make pot` writes the template po/super-vorandel.pot from the files
# po/POTFILES lists (xgettext); every po/CODE.po of po/LINGUAS becomes
# locale/CODE/LC_MESSAGES/super-vorandel.mo in the build (msgfmt), installed under share/locale;
# the desktop entry and the metainfo get their translations from the same files.
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)
set(VORANDEL_PO_DIR ${CMAKE_CURRENT_SOURCE_DIR}/po)
set(VORANDEL_POT ${VORANDEL_PO_DIR}/super-vorandel.pot)

file(STRINGS ${VORANDEL_PO_DIR}/POTFILES potfiles REGEX "^[^#]")
file(STRINGS ${VORANDEL_PO_DIR}/LINGUAS linguas REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VORANDEL_PO_DIR}/POTFILES
             ${VORANDEL_PO_DIR}/LINGUAS)
# The languages whose file is there: a translator adds po/CODE.po and its line in LINGUAS.
set(VORANDEL_LANGUAGES)
foreach(code ${linguas})
  if(EXISTS ${VORANDEL_PO_DIR}/${code}.po)
    list(APPEND VORANDEL_LANGUAGES ${code})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VORANDEL_PO_DIR}/${code}.po)
  else()
    message(STATUS "Translations: no po/${code}.po yet, so no ${code} catalogue")
  endif()
endforeach()
set(VORANDEL_PO_FILES)
foreach(code ${VORANDEL_LANGUAGES})
  list(APPEND VORANDEL_PO_FILES ${VORANDEL_PO_DIR}/${code}.po)
endforeach()

# The template: the program's sources (C++ and the page's script), then the desktop entry and
# the metainfo (xgettext's own rules for both), in one file with no date, so that it changes
# only when a text does.
set(cxx_sources)
set(other_sources)
foreach(file ${potfiles})
  if(file MATCHES "\\.(cpp|h)$")
    list(APPEND cxx_sources ${file})
  else()
    list(APPEND other_sources ${file})
  endif()
endforeach()
set(VORANDEL_POT_COMMAND
  ${XGETTEXT} --from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file --add-location=file
  --package-name=super-vorandel --package-version=${PROJECT_VERSION}
  --msgid-bugs-address=developers@vorandel.org
  --keyword=_ --keyword=N_ --keyword=C_:1c,2 --keyword=NC_:1c,2)
# `pot` writes the committed template; `pot-check` the same into the build, for the test that
# holds the two equal.
foreach(target pot pot-check)
  set(out ${VORANDEL_POT})
  if(target STREQUAL pot-check)
    set(out ${CMAKE_BINARY_DIR}/check/super-vorandel.pot)
  endif()
  add_custom_target(${target}
    COMMAND ${VORANDEL_POT_COMMAND} --language=C++ -o ${CMAKE_BINARY_DIR}/${target}.pot
            ${cxx_sources}
    COMMAND ${VORANDEL_POT_COMMAND} -j -o ${CMAKE_BINARY_DIR}/${target}.pot ${other_sources}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_BINARY_DIR}/${target}.pot -DOUT=${out}
            -P ${VORANDEL_PO_DIR}/undated.cmake
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Writing ${out} from the sources" VERBATIM)
endforeach()
# `make update-po` brings each language's file up to the template (msgmerge).
set(merges)
foreach(code ${VORANDEL_LANGUAGES})
  list(APPEND merges COMMAND ${MSGMERGE} --quiet --update --backup=none --no-wrap
       ${VORANDEL_PO_DIR}/${code}.po ${VORANDEL_POT})
endforeach()
add_custom_target(update-po ${merges} DEPENDS pot VERBATIM)

# The catalogues, where the program finds them when it runs from its build folder.
set(VORANDEL_CATALOGUES)
foreach(code ${VORANDEL_LANGUAGES})
  set(mo ${CMAKE_BINARY_DIR}/locale/${code}/LC_MESSAGES/super-vorandel.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${code}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${VORANDEL_PO_DIR}/${code}.po
    DEPENDS ${VORANDEL_PO_DIR}/${code}.po VERBATIM)
  list(APPEND VORANDEL_CATALOGUES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${code}/LC_MESSAGES
          COMPONENT program)
endforeach()
add_custom_target(catalogues ALL DEPENDS ${VORANDEL_CATALOGUES})

# The desktop entry with Name[CODE]= and the rest, one language after another (msgfmt's
# --desktop and --xml take one language with -l, or a folder of them all).
set(VORANDEL_DESKTOP_IN ${CMAKE_CURRENT_SOURCE_DIR}/data/super-vorandel.desktop)
set(VORANDEL_DESKTOP ${CMAKE_BINARY_DIR}/super-vorandel.desktop)
set(steps COMMAND ${CMAKE_COMMAND} -E copy ${VORANDEL_DESKTOP_IN} ${VORANDEL_DESKTOP}.part)
foreach(code ${VORANDEL_LANGUAGES})
  list(APPEND steps COMMAND ${MSGFMT} --desktop --template=${VORANDEL_DESKTOP}.part -l ${code}
       -o ${VORANDEL_DESKTOP}.next ${VORANDEL_PO_DIR}/${code}.po
       COMMAND ${CMAKE_COMMAND} -E rename ${VORANDEL_DESKTOP}.next ${VORANDEL_DESKTOP}.part)
endforeach()
add_custom_command(OUTPUT ${VORANDEL_DESKTOP} ${steps}
  COMMAND ${CMAKE_COMMAND} -E rename ${VORANDEL_DESKTOP}.part ${VORANDEL_DESKTOP}
  DEPENDS ${VORANDEL_DESKTOP_IN} ${VORANDEL_PO_FILES} VERBATIM)

# The metainfo with its translated paragraphs, from the one the README's releases went into. One
# pass over all the languages: a pass per language would take the last one's translated
# elements whose words equal the English ("Super Vorandel", "3D") for sources and translate
# them again. msgfmt -d reads a folder's LINGUAS and its files: the languages that are here.
set(VORANDEL_XML_LANGUAGES ${CMAKE_BINARY_DIR}/po-languages)
string(REPLACE ";" "\n" linguas_text "${VORANDEL_LANGUAGES}")
file(WRITE ${VORANDEL_XML_LANGUAGES}/LINGUAS "${linguas_text}\n")
function(vorandel_translated_metainfo in out)
  # msgfmt finds the metainfo's rules by its name's ending.
  set(copies)
  foreach(code ${VORANDEL_LANGUAGES})
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${VORANDEL_PO_DIR}/${code}.po
         ${VORANDEL_XML_LANGUAGES}/${code}.po)
  endforeach()
  add_custom_command(OUTPUT ${out} ${copies}
    COMMAND ${MSGFMT} --xml --template=${in} -d ${VORANDEL_XML_LANGUAGES} -o ${out}
    DEPENDS ${in} ${VORANDEL_PO_FILES} VERBATIM)
endfunction()

# The man page in each language of po/man/ (po4a: po/man/CODE.po), its controls from the
# program's catalogue; none where po4a is not installed. The template: `make man-pot`.
find_program(PO4A_TRANSLATE po4a-translate)
find_program(PO4A_UPDATEPO po4a-updatepo)
set(VORANDEL_MAN_PO_DIR ${VORANDEL_PO_DIR}/man)
set(VORANDEL_MAN_POT ${VORANDEL_MAN_PO_DIR}/super-vorandel.6.pot)
set(VORANDEL_MAN_IN ${CMAKE_CURRENT_SOURCE_DIR}/docs/super-vorandel.6)
set(po4a_options -f man -M UTF-8 --porefs noline --package-name super-vorandel
    --msgid-bugs-address developers@vorandel.org)
if(PO4A_UPDATEPO)
  foreach(target man-pot man-pot-check)
    set(out ${VORANDEL_MAN_POT})
    if(target STREQUAL man-pot-check)
      set(out ${CMAKE_BINARY_DIR}/check/super-vorandel.6.pot)
    endif()
    add_custom_target(${target}
      COMMAND ${CMAKE_COMMAND} -E remove -f ${CMAKE_BINARY_DIR}/${target}.pot
      COMMAND ${PO4A_UPDATEPO} ${po4a_options} -m docs/super-vorandel.6
              -p ${CMAKE_BINARY_DIR}/${target}.pot
      COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_BINARY_DIR}/${target}.pot -DOUT=${out}
              -P ${VORANDEL_PO_DIR}/undated.cmake
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      COMMENT "Writing ${out} from docs/super-vorandel.6" VERBATIM)
  endforeach()
endif()
function(vorandel_translated_man_pages gzipped_out)
  set(gzipped)
  file(GLOB man_pos ${VORANDEL_MAN_PO_DIR}/*.po)
  if(NOT PO4A_TRANSLATE AND man_pos)
    message(STATUS "Translations: no po4a-translate, so the man page in English only")
    set(man_pos)
  endif()
  # The Windows build speaks English only (no gettext there), so its pages would be English under
  # other names; and each would be one more run of the tool under Wine.
  if(WIN32)
    set(man_pos)
  endif()
  foreach(po ${man_pos})
    get_filename_component(code ${po} NAME_WE)
    set(dir ${CMAKE_BINARY_DIR}/man/${code})
    set(mo ${CMAKE_BINARY_DIR}/locale/${code}/LC_MESSAGES/super-vorandel.mo)
    # Every message in its language, however few are translated yet (-k 0).
    add_custom_command(OUTPUT ${dir}/super-vorandel.6.in
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${PO4A_TRANSLATE} -f man -M UTF-8 -L UTF-8 -k 0 -m ${VORANDEL_MAN_IN} -p ${po}
              -l ${dir}/super-vorandel.6.in
      DEPENDS ${VORANDEL_MAN_IN} ${po} VERBATIM)
    add_custom_command(OUTPUT ${dir}/super-vorandel.6
      COMMAND make-man-page ${dir}/super-vorandel.6.in ${dir}/super-vorandel.6 ${code}
              ${CMAKE_BINARY_DIR}/locale
      DEPENDS make-man-page ${dir}/super-vorandel.6.in ${VORANDEL_CATALOGUES} VERBATIM)
    add_custom_command(OUTPUT ${dir}/super-vorandel.6.gz
      COMMAND gzip -9nc ${dir}/super-vorandel.6 > ${dir}/super-vorandel.6.gz
      DEPENDS ${dir}/super-vorandel.6)
    install(FILES ${dir}/super-vorandel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${code}/man6
            COMPONENT program)
    list(APPEND gzipped ${dir}/super-vorandel.6.gz)
  endforeach()
  set(${gzipped_out} ${gzipped} PARENT_SCOPE)
endfunction()
