# Each room, test program and benchmark reads a precompiled header of Qt and
# the standard library (src/CMakeLists.txt, tests/CMakeLists.txt). ccache
# caches a unit that reads one only when told that the header's macros and
# times may be trusted (nothing here reads __DATE__ or __TIME__), and that a
# header made a moment ago may be hashed, and only when clang leaves the time
# it was made out of it: else every build makes a new header and no unit is
# ever found in the cache again.
# A precompiled header holds the full paths of its checkout, so ccache must
# hash them as they stand: a base folder in the user's own ccache settings
# would make them relative, and another checkout would be handed the header
# and read this one's files through it.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -fno-pch-timestamp)
endif()
