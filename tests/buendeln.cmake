# Writes one source file that compiles several test sources at once
# (cmake -DAUSGABE=<file> -DQUELLEN=<a|b|...> -P buendeln.cmake), so that the
# test framework's and the library's headers and their templates are compiled
# once per bundle instead of once per test source.
#
# Each source goes into a namespace of its own, so that the helpers, fixtures
# and file-local names of one never meet those of another: a name that two
# sources both define stays two names, and no overload of one source is chosen
# by a call in another. For that, every header a source includes is included
# first, outside the namespaces (a header's guard then keeps the source's own
# include from opening it again inside one); a header found beside the source
# is named by its full path.
string(REPLACE "|" ";" quellen "${QUELLEN}")
set(koepfe "")
foreach(quelle IN LISTS quellen)
  get_filename_component(ordner "${quelle}" DIRECTORY)
  file(STRINGS "${quelle}" zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(zeile IN LISTS zeilen)
    if(zeile MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      if(EXISTS "${ordner}/${CMAKE_MATCH_1}")
        get_filename_component(pfad "${ordner}/${CMAKE_MATCH_1}" ABSOLUTE)
        set(zeile "#include \"${pfad}\"")
      else()
        set(zeile "#include \"${CMAKE_MATCH_1}\"")
      endif()
    elseif(zeile MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(zeile "#include <${CMAKE_MATCH_1}>")
    endif()
    list(APPEND koepfe "${zeile}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES koepfe)
list(JOIN koepfe "\n" text)
set(text "// Generated from the test sources below; edit those.\n${text}\n")
set(nummer 0)
foreach(quelle IN LISTS quellen)
  math(EXPR nummer "${nummer} + 1")
  string(APPEND text "\nnamespace tvk_buendel_${nummer} {\n#include \"${quelle}\"\n}  // namespace tvk_buendel_${nummer}\n")
endforeach()
# Written only when it changed, so that an unchanged bundle is not compiled again.
if(EXISTS "${AUSGABE}")
  file(READ "${AUSGABE}" alt)
  if(alt STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${AUSGABE}" "${text}")
