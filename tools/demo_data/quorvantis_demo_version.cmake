# Writes the header that names the demo data generator's version: the SHA-1
# of its sources (each file's path below the source folder and digest, in
# order). Run as a script at build time, when a source changed; the header is
# rewritten only when the version changed.
# Usage: cmake -DSOURCE_DIR=... -DOUTPUT=... -DSOURCES="a;b;..." -P quorvantis_demo_version.cmake
set(_lines "")
list(SORT SOURCES)
foreach(_source ${SOURCES})
  file(SHA1 ${_source} _digest)
  file(RELATIVE_PATH _path ${SOURCE_DIR} ${_source})
  string(APPEND _lines "${_digest}  ${_path}\n")
endforeach()
string(SHA1 _version "${_lines}")
set(_text "// Generated at build time from the generator's sources.\n#define QUORVANTIS_DEMO_DATA_VERSION \"${_version}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} _old)
  if(_old STREQUAL _text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${_text}")
