# Shared by scripts/build-windows and scripts/test: the Windows edition,
# cross-built with mingw-w64 into build-windows/ and run under Wine. Sourced
# after setup.sh. Every step is skipped when already done.

# The cross compiler, Wine to run what it builds, the help file's compiler
# (chmcmd, of fp-utils), zip and NSIS for the packages, and dpkg-dev (with
# xz-utils) to unpack Debian's libxml2 source.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 fp-utils zip nsis dpkg-dev xz-utils
                  ca-certificates)

WINDOWS_BUILD="$ROOT/build-windows"
# What is built once and kept: the libraries for Windows, installed into one
# folder that the toolchain file (cmake/mingw-w64.cmake) searches, and Wine's
# prefix.
WINDOWS_DEPS="$WINDOWS_BUILD/deps"
DEPS_PREFIX="$WINDOWS_DEPS/prefix"
LIBXML2_VERSION_FILE="$DEPS_PREFIX/libxml2-version.txt"

# Debian has no mingw build of libxml2: it is built from Debian's own source
# package, fetched through an apt configuration of our own (the system's
# archives, with their sources) that leaves the system's apt untouched. Only
# what the program uses: no iconv (our own windows-1252 handler stands in),
# ICU, compression, network, Python or modules.
build_windows_libxml2() {
  if [[ -f "$DEPS_PREFIX/lib/libxml2.a" && -f "$LIBXML2_VERSION_FILE" ]]; then
    echo "libxml2 para Windows: $(cat "$LIBXML2_VERSION_FILE")"
    return
  fi
  local apt="$WINDOWS_DEPS/apt" work="$WINDOWS_DEPS/libxml2-source"
  rm -rf "$apt" "$work"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$work"
  # The system's archives, with the source packages of each.
  local sources
  for sources in /etc/apt/sources.list.d/*.sources; do
    [[ -f $sources ]] && sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt/parts/$(basename "$sources")"
  done
  for sources in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $sources ]] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$sources" >"$apt/parts/$(basename "$sources").list"
  done
  touch "$apt/none.list"
  local options=(-o Dir::Etc::SourceList="$apt/none.list" -o Dir::Etc::SourceParts="$apt/parts"
                 -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache")
  apt-get "${options[@]}" -qq update
  (cd "$work" && apt-get "${options[@]}" -qq source --download-only libxml2 &&
    dpkg-source -x --no-check ./*.dsc source >/dev/null)
  local version
  version=$(sed -n 's/^Version: //p' "$work"/*.dsc | head -n1)
  cmake -S "$work/source" -B "$work/build" --toolchain "$ROOT/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS_PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ZLIB=OFF \
    -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_MODULES=OFF \
    -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_THREADS=ON >/dev/null
  cmake --build "$work/build" -j"$(nproc)" >/dev/null
  cmake --install "$work/build" >/dev/null
  echo "libxml2 $version" >"$LIBXML2_VERSION_FILE"
  rm -rf "$work" "$apt"
  echo "libxml2 para Windows: $(cat "$LIBXML2_VERSION_FILE")"
}

# GoogleTest from Debian's own sources, built with the same toolchain.
build_windows_googletest() {
  [[ -f "$DEPS_PREFIX/lib/libgtest.a" ]] && return
  cmake -S /usr/src/googletest -B "$WINDOWS_DEPS/googletest" --toolchain "$ROOT/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS_PREFIX" -DBUILD_GMOCK=OFF >/dev/null
  cmake --build "$WINDOWS_DEPS/googletest" -j"$(nproc)" >/dev/null
  cmake --install "$WINDOWS_DEPS/googletest" >/dev/null
  rm -rf "$WINDOWS_DEPS/googletest"
}

# CLI11 is only headers: Debian's, with its package file, under the prefix
# (the cross build does not look into the system's folders).
install_windows_cli11() {
  [[ -f "$DEPS_PREFIX/include/CLI/CLI.hpp" ]] && return
  mkdir -p "$DEPS_PREFIX/include" "$DEPS_PREFIX/share/cmake"
  cp -r /usr/include/CLI "$DEPS_PREFIX/include/"
  cp -r /usr/share/cmake/CLI11 "$DEPS_PREFIX/share/cmake/"
}

# What building for Windows needs on this machine besides.
WINDOWS_BUILD_PACKAGES=(cmake make pkg-config libcli11-dev googletest "${WINDOWS_PACKAGES[@]}")

# The libraries, then the Windows targets named (everything when none is):
# the programs alone into build-windows/build, or, with
# TRANSVORMOS_WINDOWS_TESTS=ON, with the tests into build-windows/build-tests,
# where warnings stop the build as in the other test builds.
build_windows() {
  local targets=("$@") tests=${TRANSVORMOS_WINDOWS_TESTS:-OFF} folder="$WINDOWS_BUILD/build"
  [[ $tests == ON ]] && folder="$WINDOWS_BUILD/build-tests"
  build_windows_libxml2
  build_windows_googletest
  install_windows_cli11
  # Optimised as the Linux build, without its debugging information (-O3
  # would make GCC 12 warn falsely in std::string).
  cmake -S "$ROOT" -B "$folder" --toolchain "$ROOT/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DTRANSVORMOS_BUILD_TESTS="$tests" -DTRANSVORMOS_WERROR="$tests" >/dev/null
  if ((${#targets[@]})); then
    cmake --build "$folder" -j"$(nproc)" --target "${targets[@]}"
  else
    cmake --build "$folder" -j"$(nproc)"
  fi
}

# Wine in a prefix of its own under build-windows/, and a wineserver kept
# running so that each program starts in a
# moment. Wine's background processes inherit the standard streams of the
# one that starts them and would keep a caller's pipe open: they get
# /dev/null. Wine asks to install neither .NET nor its HTML engine; and, as
# Windows does, it loads a hhctrl.ocx beside a program before its own (the
# tests put a recording one there), which Wine only learns from the
# environment it starts with.
start_wine() {
  export WINEPREFIX="$WINDOWS_BUILD/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;hhctrl.ocx=n,b"
  # Later Wine complains on every start, in the programs' own error output,
  # when there is no runtime folder (as in a session without a login).
  if [[ ! -d ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR="$WINDOWS_BUILD/runtime"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
  fi
  if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
  fi
  # Refused when one runs already, which serves as well.
  wineserver -p </dev/null >/dev/null 2>&1 || true
  # The session's background processes, started now on /dev/null rather than
  # by the first test on the pipe its caller reads.
  wineboot </dev/null >/dev/null 2>&1
}

stop_wine() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}

# An X server for the windows of the Windows programs under test: Xvfb, on a
# display it picks itself, as DISPLAY for the rest of the script. Started
# before Wine, whose desktop process takes the display it starts with.
start_display() {
  local ready display
  ready=$(mktemp -u)
  mkfifo "$ready"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ready" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 60 display <"$ready" || true
  rm -f "$ready"
  [[ -n $display ]] || { echo "Xvfb no ha arrancado" >&2; return 1; }
  export DISPLAY=":$display"
}

stop_display() {
  if [[ -n ${XVFB_PID:-} ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
