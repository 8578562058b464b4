# Each room, test program and benchmark reads a precompiled header of Qt and
# the standard library (src/CMakeLists.txt, tests/CMakeLists.txt). ccache
# caches a unit that reads one only when told that the header's macros and
# times may be trusted (nothing here reads __DATE__ or __TIME__) and when
# clang leaves the time it was made out of it; and it hashes a header's
# paths as they stand (no base folder), so that it never hands one checkout's
# header to another. Why each is needed: docs/testing.md ("The repeatable
# fuzz run", 2 and 3).
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -fno-pch-timestamp)
endif()
