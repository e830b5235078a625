# Fails when an engine file (core, script, battle, map, author, library) includes Qt.
file(GLOB_RECURSE files ${ROOT}/core/* ${ROOT}/script/* ${ROOT}/battle/* ${ROOT}/map/*
     ${ROOT}/author/* ${ROOT}/library/*)
set(bad "")
foreach(f IN LISTS files)
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|qt)")
  if(hits)
    list(APPEND bad "${f}: ${hits}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "The engine must not include Qt:\n${bad}")
endif()
