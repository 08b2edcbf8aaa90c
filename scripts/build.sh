#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root), builds, and then runs the main viewer or the tests.
#   scripts/build.sh run     build, run the set-up step (ormelina-setup) and start the main viewer on
#                            the demo content
#   scripts/build.sh run admin   the same, then start the authoring program Admin on its catalogue
#   scripts/build.sh test    build and run every test
#   scripts/build.sh bench   build and run the benchmarks
#   scripts/build.sh build   only build (the default)
# The office suite (libreoffice-writer-nogui) is for the tests that open our documents in it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ORMELINA_BUILD_DIR:-$here/build}
action=${1:-build}

program=${2:-}

usage() {
    echo "usage: $0 [run [admin]|test|bench|build]" >&2
    exit 2
}
# A wrong word is refused before anything is installed or built.
[ $# -le 2 ] || usage
case "$action" in
    run) [ -z "$program" ] || [ "$program" = admin ] || usage ;;
    test | bench | build) [ -z "$program" ] || usage ;;
    -h | --help)
        sed -n '2,9s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
        exit 0
        ;;
    *) usage ;;
esac

packages=(cmake g++ pkg-config ninja-build libgtest-dev libbenchmark-dev qt6-base-dev qt6-multimedia-dev
    qt6-svg-dev libsqlite3-dev libsodium-dev libzip-dev libpugixml-dev gstreamer1.0-plugins-base
    gstreamer1.0-plugins-good fonts-dejavu-core fonts-liberation2 poppler-utils sqlite3
    libreoffice-writer-nogui)
# lrelease, which compiles the Greek translation of the toolkit's dialogs.
packages+=(qt6-l10n-tools)
# The office tests type into a document through LibreOffice's Python scripting.
packages+=(libreoffice-script-provider-python)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        if [ "$(id -u)" -ne 0 ]; then
            echo "Run as root to install the missing packages." >&2
            exit 1
        fi
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

build() {
    cmake -S "$here" -B "$build_dir" -G Ninja ${ORMELINA_CMAKE_ARGS:-}
    cmake --build "$build_dir" --parallel "$(nproc)"
}

install_packages
build

case "$action" in
    build) ;;
    run)
        "$build_dir/bin/ormelina-setup"
        if [ "$program" = admin ]; then
            exec "$build_dir/bin/Admin"
        fi
        exec "$build_dir/bin/ormelina"
        ;;
    test)
        cd "$build_dir"
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
        ;;
    bench)
        for b in "$build_dir"/bench/bench_*; do
            [ -x "$b" ] && "$b"
        done
        ;;
esac
