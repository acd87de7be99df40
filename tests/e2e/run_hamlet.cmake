# Runs hamlet once in WORK (a fresh folder) and checks what came out.
#   ARGS           arguments, separated by '|'
#   EXPECT_EXIT    exit code
#   EXPECT_STDERR  regular expression the error output must match
#   SCREENSHOT     PNG the run writes (relative to WORK), checked for WIDTH x HEIGHT
#   FILE_CONTAINS  "file|text": the file (relative to WORK) contains the text
#   NO_FILE        a file that must not exist afterwards
# The save folder is WORK/save.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${HAMLET}" --save-dir "${WORK}/save" ${args}
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${err}")
if(NOT "${code}" STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "the error output does not match: ${EXPECT_STDERR}")
endif()
if(DEFINED SCREENSHOT)
  set(png "${WORK}/${SCREENSHOT}")
  if(NOT EXISTS "${png}")
    message(FATAL_ERROR "no screenshot ${png}")
  endif()
  # Signature, then the IHDR chunk: width and height as big-endian 32-bit numbers.
  file(READ "${png}" head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 sig)
  if(NOT sig STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${png} is not a PNG")
  endif()
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(DEFINED WIDTH AND NOT w EQUAL WIDTH)
    message(FATAL_ERROR "screenshot width ${w}, expected ${WIDTH}")
  endif()
  if(DEFINED HEIGHT AND NOT h EQUAL HEIGHT)
    message(FATAL_ERROR "screenshot height ${h}, expected ${HEIGHT}")
  endif()
endif()
if(DEFINED FILE_CONTAINS)
  string(REPLACE "|" ";" fc "${FILE_CONTAINS}")
  list(GET fc 0 f)
  list(GET fc 1 text)
  if(NOT EXISTS "${WORK}/${f}")
    message(FATAL_ERROR "no file ${f}")
  endif()
  file(READ "${WORK}/${f}" content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${f} does not contain ${text}:\n${content}")
  endif()
endif()
if(DEFINED NO_FILE AND EXISTS "${WORK}/${NO_FILE}")
  message(FATAL_ERROR "${NO_FILE} should not exist")
endif()
