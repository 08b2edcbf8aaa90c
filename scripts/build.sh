#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root), builds, and then runs the main viewer or the tests.
#   scripts/build.sh run     build, run the set-up step (ormelina-setup) and start the main viewer on
#                            the demo content
#   scripts/build.sh run admin   the same, then start the authoring program Admin on its catalogue
#   scripts/build.sh run presentation   the same, then start the presentation viewer prjOrmelina2 on
#                            the database that Admin last presented
#   scripts/build.sh test    build and run every test, then the parser and platform tests and every
#                            fuzz corpus again under AddressSanitizer and UndefinedBehaviorSanitizer
#   scripts/build.sh bench   build and run the benchmarks
#   scripts/build.sh build   only build (the default)
# The office suite (libreoffice-writer-nogui) is for the tests that open our documents in it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${ORMELINA_BUILD_DIR:-$here/build}
action=${1:-build}

program=${2:-}

usage() {
    echo "usage: $0 [run [admin|presentation]|test|bench|build]" >&2
    exit 2
}
# A wrong word is refused before anything is installed or built.
[ $# -le 2 ] || usage
case "$action" in
    run) [ -z "$program" ] || [ "$program" = admin ] || [ "$program" = presentation ] || usage ;;
    test | bench | build) [ -z "$program" ] || usage ;;
    -h | --help)
        sed -n '2,11s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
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

# The tests run a second time in their own build folder under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the test: the platform layers and the readers
# of outside files (their tests and every fuzz corpus). Only these targets are built there.
sanitize_dir=${ORMELINA_SANITIZE_BUILD_DIR:-$here/build-sanitize}
sanitize_targets=(platform_ui_tests platform_files_tests platform_database_tests platform_registry_tests
    platform_media_tests platform_rtf_tests platform_docx_tests platform_datagrid_tests
    rtf_fuzz docx_fuzz picture_file_fuzz sealed_database_fuzz registry_store_fuzz)

sanitize_test() {
    cmake -S "$here" -B "$sanitize_dir" -G Ninja -DORMELINA_SANITIZE=ON -DORMELINA_BUILD_BENCH=OFF \
        ${ORMELINA_CMAKE_ARGS:-}
    cmake --build "$sanitize_dir" --parallel "$(nproc)" --target "${sanitize_targets[@]}"
    local labels
    labels="^($(IFS='|'; echo "${sanitize_targets[*]}"))\$"
    cd "$sanitize_dir"
    LSAN_OPTIONS=suppressions=$here/tests/sanitizer/leaks.supp UBSAN_OPTIONS=print_stacktrace=1 \
        QT_QPA_PLATFORM=offscreen \
        ctest --output-on-failure --parallel "$(nproc)" --timeout 300 -L "$labels"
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
        if [ "$program" = presentation ]; then
            exec "$build_dir/bin/prjOrmelina2"
        fi
        exec "$build_dir/bin/ormelina"
        ;;
    test)
        (cd "$build_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
        sanitize_test
        ;;
    bench)
        for b in "$build_dir"/bench/bench_*; do
            [ -x "$b" ] && "$b"
        done
        ;;
esac
