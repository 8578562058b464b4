# Sourced by the scripts: the checks of the settings they read from the
# environment, the compiler launcher, and the one way they configure a build
# folder. Not a script of its own.

# count_setting VARIABLE NAME DEFAULT: sets VARIABLE to the environment
# setting NAME, a whole number of at least 1 (a number of jobs, slots,
# repeats or seconds), or to DEFAULT when NAME is not set. Any other value,
# an empty one too, stops the script before it does anything: an empty value
# once meant every core without a word.
count_setting() {
  local -n into="$1"
  local name="$2" default="$3"
  if [ -z "${!name+set}" ]; then
    into="$default"
    return
  fi
  if ! [[ "${!name}" =~ ^[1-9][0-9]*$ ]]; then
    echo "$name must be a whole number of at least 1, not \"${!name}\"" >&2
    exit 2
  fi
  into="${!name}"
}

# Prints the compiler launcher the builds use: ccache where it is installed,
# unless TORVAK_CCACHE=0; nothing else. ccache only lets a rebuild reuse what
# an earlier build compiled, so it is never required.
compiler_launcher() {
  case "${TORVAK_CCACHE-1}" in
    0) return ;;
    1) ;;
    *)
      echo "TORVAK_CCACHE must be 0 (no ccache) or 1 (ccache where installed), not \"$TORVAK_CCACHE\"" >&2
      exit 2
      ;;
  esac
  if command -v ccache >/dev/null 2>&1; then echo ccache; fi
}

# build_is_for BUILD SOURCE: true when the build folder BUILD has no CMake
# cache yet or one made for this folder from SOURCE. A checkout moved or
# copied elsewhere brings build folders whose caches name the old paths,
# which cmake refuses to use.
build_is_for() {
  local build="$1" source="$2" cache="$1/CMakeCache.txt" made_in made_from
  [ -f "$cache" ] || return 0
  made_in="$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache")"
  made_from="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")"
  # The same folders, whichever way their names are written (a symbolic
  # link, a trailing slash); a folder that is gone is another one.
  [ -n "$made_in" ] && [ -n "$made_from" ] && [ "$made_in" -ef "$build" ] && [ "$made_from" -ef "$source" ]
}

# configure_build BUILD SOURCE [--keep=NAME]... [CMAKE-ARGUMENT]...: runs
# cmake -S SOURCE -B BUILD -G Ninja with the arguments. A build
# folder made for another path is emptied first, saying so, but for the
# entries named by --keep (inputs a script keeps there for its next run);
# everything else in it is made again.
configure_build() {
  local build="$1" source="$2" keep=() entry name kept k
  shift 2
  while [[ "${1:-}" == --keep=* ]]; do
    keep+=("${1#--keep=}")
    shift
  done
  if ! build_is_for "$build" "$source"; then
    echo "$build was made for $(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$build/CMakeCache.txt")" \
      "(a moved or copied checkout): made afresh" >&2
    for entry in "$build"/* "$build"/.[!.]* "$build"/..?*; do
      [ -e "$entry" ] || [ -L "$entry" ] || continue
      name="$(basename "$entry")"
      kept=""
      for k in "${keep[@]}"; do [ "$name" != "$k" ] || kept=1; done
      [ -n "$kept" ] || rm -rf -- "$entry"
    done
  fi
  cmake -S "$source" -B "$build" -G Ninja "$@"
}
