# Cross build for 32-bit Windows with the MinGW-w64 posix-thread compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ONDIRA_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${ONDIRA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ONDIRA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${ONDIRA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ONDIRA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests built for the target run under Wine: the one the test rig chose when
# they run, so that one build tree serves every Wine of the rig.
get_filename_component(ONDIRA_WINE_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/run-under-wine.sh"
  ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ONDIRA_WINE_EMULATOR})
