# The header check (src/CMakeLists.txt, TORVAK_CHECK_HEADERS), run by the
# build with cmake -P. Two modes:
#
# MODE=pch: precompiles HEADER (one of checkheaders/*.hxx, a level) into OUT
# and writes OUT.d (what it was made of, for the build) and OUT.files (the
# files it holds, as the preprocessor names them for the check below).
#
# MODE=check: compiles each of HEADERS (paths under HEADER_DIR, "|" between
# them) on its own, in a unit of its own in WORK_DIR that includes only that
# header, and fails naming every header that does not compile. LEVELS lists
# the levels ("name=pch", "|" between them); a header is compiled after the
# level of the most files among those whose every file the header, compiled
# alone, includes too, so that the level brings nothing the header does not
# bring itself. Which files a unit includes, the preprocessor says:
# SCAN_DEPS (clang-scan-deps) for all units at once, else the compiler's -M
# for each. Writes OUT once all compile, and OUT.d with every file they read,
# so that the build runs the check again when one of them changes.
#
# Both modes: CXX is the compiler, CXX_FLAGS its flags of the build type and
# the language standard, FLAGS_FILE the target's include folders, definitions
# and options (one to a line, the three parts ended by "--" lines); folders
# under SOURCE_DIRS are the project's (-I), the others the system's
# (-isystem), and IMPLICIT_DIRS are left to the compiler.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" source_dirs "${SOURCE_DIRS}")
string(REPLACE "|" ";" implicit_dirs "${IMPLICIT_DIRS}")
separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS}")
file(STRINGS "${FLAGS_FILE}" lines)
set(part 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "--")
    math(EXPR part "${part} + 1")
  elseif(line STREQUAL "" OR (part EQUAL 0 AND line IN_LIST implicit_dirs))
  elseif(part EQUAL 0)
    set(include -isystem "${line}")
    foreach(dir IN LISTS source_dirs)
      cmake_path(IS_PREFIX dir "${line}" NORMALIZE own)
      if(own)
        set(include "-I${line}")
      endif()
    endforeach()
    list(APPEND flags ${include})
  elseif(part EQUAL 1)
    list(APPEND flags "-D${line}")
  else()
    list(APPEND flags "${line}")
  endif()
endforeach()

# The files of each rule of text ("unit.o: unit.cpp file file ...", its lines
# joined by backslashes, an escaped blank part of a name): deps_<first file>
# for each rule, and in out every file of every rule.
function(read_deps text out)
  string(REPLACE "\\ " "<blank>" text "${text}")
  string(REPLACE "\\\n" " " text "${text}")
  string(REPLACE "\n" ";" rules "${text}")
  set(all "")
  foreach(rule IN LISTS rules)
    string(REGEX REPLACE "^[^:]*:[ \t]*" "" rule "${rule}")
    string(STRIP "${rule}" rule)
    if(rule STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" files "${rule}")
    list(TRANSFORM files REPLACE "<blank>" " ")
    list(GET files 0 first)
    set("deps_${first}" "${files}" PARENT_SCOPE)
    list(APPEND all ${files})
  endforeach()
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# Sets deps_<unit> for each of units whose files the preprocessor could name
# (not a unit that does not compile): SCAN_DEPS reads them all at once,
# listed in WORK_DIR/<database>.json; without it the compiler reads each.
function(scan units database_name)
  if(SCAN_DEPS)
    set(database "[\n")
    set(comma "")
    foreach(unit IN LISTS units)
      set(command "")
      foreach(arg IN LISTS CXX flags)
        string(REPLACE "\\" "\\\\" arg "${arg}")
        string(REPLACE "\"" "\\\"" arg "${arg}")
        string(APPEND command "\"${arg}\", ")
      endforeach()
      string(APPEND database "${comma}{\"directory\": \"${WORK_DIR}\", \"file\": \"${unit}\", "
        "\"arguments\": [${command}\"-c\", \"${unit}\", \"-o\", \"${unit}.o\"]}")
      set(comma ",\n")
    endforeach()
    string(APPEND database "\n]\n")
    file(WRITE "${WORK_DIR}/${database_name}.json" "${database}")
    execute_process(
      COMMAND "${SCAN_DEPS}" -compilation-database "${WORK_DIR}/${database_name}.json" -j 1
      OUTPUT_VARIABLE scanned
      ERROR_QUIET)
    read_deps("${scanned}" ignored)
  else()
    foreach(unit IN LISTS units)
      execute_process(
        COMMAND ${CXX} ${flags} -M -MT "${unit}.o" "${unit}"
        OUTPUT_VARIABLE scanned
        ERROR_QUIET)
      read_deps("${scanned}" ignored)
    endforeach()
  endif()
  foreach(unit IN LISTS units)
    if(DEFINED "deps_${unit}")
      set("deps_${unit}" "${deps_${unit}}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# A unit that includes only header, written only when it changes, so that
# the build does not take it for new.
function(write_unit file header)
  set(content "#include \"${header}\"\n")
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()

if(MODE STREQUAL "pch")
  execute_process(
    COMMAND ${CXX} ${flags} -x c++-header "${HEADER}" -fpch-instantiate-templates -o "${OUT}"
      -MD -MF "${OUT}.d" -MT "${OUT}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Could not precompile ${HEADER}")
  endif()
  get_filename_component(WORK_DIR "${OUT}" DIRECTORY)
  get_filename_component(name "${OUT}" NAME_WE)
  set(unit "${WORK_DIR}/${name}.level.cpp")
  write_unit("${unit}" "${HEADER}")
  scan("${unit}" "${name}.level")
  if(NOT DEFINED "deps_${unit}")
    message(FATAL_ERROR "The preprocessor could not read ${HEADER}")
  endif()
  set(files ${deps_${unit}})
  list(REMOVE_ITEM files "${unit}" "${HEADER}")
  list(JOIN files "\n" files)
  file(WRITE "${OUT}.files" "${files}\n")
  return()
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
string(REPLACE "|" ";" headers "${HEADERS}")
string(REPLACE "|" ";" levels "${LEVELS}")
set(units "")
foreach(header IN LISTS headers)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(unit_${name} "${WORK_DIR}/${name}.cpp")
  write_unit("${unit_${name}}" "${header}")
  list(APPEND units "${unit_${name}}")
endforeach()

set(level_names "")
foreach(level IN LISTS levels)
  string(REPLACE "=" ";" level "${level}")
  list(GET level 0 level_name)
  list(GET level 1 level_pch_${level_name})
  file(STRINGS "${level_pch_${level_name}}.files" level_files_${level_name})
  list(LENGTH level_files_${level_name} level_size_${level_name})
  list(APPEND level_names ${level_name})
endforeach()
if(level_names)
  scan("${units}" units)
endif()

set(read "")
set(broken "")
foreach(header IN LISTS headers)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(unit "${unit_${name}}")
  set(pch "")
  set(most 0)
  foreach(level_name IN LISTS level_names)
    if(NOT DEFINED "deps_${unit}" OR level_size_${level_name} LESS_EQUAL most)
      continue()
    endif()
    set(missing ${level_files_${level_name}})
    list(REMOVE_ITEM missing ${deps_${unit}})
    if(NOT missing)
      set(pch -include-pch "${level_pch_${level_name}}")
      set(most ${level_size_${level_name}})
    endif()
  endforeach()
  execute_process(
    COMMAND ${CXX} ${flags} ${pch} -fsyntax-only -MD -MF "${unit}.d" -MT "${unit}.o" "${unit}"
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    RESULT_VARIABLE failed)
  if(NOT output STREQUAL "")
    message("${output}")
  endif()
  if(failed)
    list(APPEND broken "${header}")
  else()
    file(READ "${unit}.d" made_of)
    read_deps("${made_of}" files)
    list(APPEND read ${files})
    list(REMOVE_DUPLICATES read)
  endif()
endforeach()
if(broken)
  list(JOIN broken ", " broken)
  message(FATAL_ERROR "These headers do not compile on their own: ${broken}")
endif()

list(TRANSFORM read REPLACE " " "\\\\ ")
list(JOIN read " \\\n  " read)
file(WRITE "${OUT}.d" "${OUT}: ${read}\n")
file(TOUCH "${OUT}")
