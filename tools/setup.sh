#!/usr/bin/env bash
# Shared set-up of ./play and ./test: install the Debian packages the game needs, then configure
# (first time only; Ninja re-runs CMake itself when a CMakeLists changes) and build into build/.
# Source it from the repository root scripts; it exits on failure.
set -euo pipefail

TD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TD_BUILD="$TD_ROOT/build"
# TD_JOBS caps the build and test jobs (several checkouts testing at once on one machine).
TD_JOBS="${TD_JOBS:-$(nproc)}"

TD_PACKAGES=(
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libsqlite3-dev nlohmann-json3-dev zlib1g-dev libgtest-dev libbenchmark-dev
    cmake ninja-build g++ pkg-config fonts-dejavu-core sox xdg-utils python3
    clang libclang-rt-14-dev
)

# What the web build and its browser test add (./test and ./play --web set TD_WEB=1).
if [[ "${TD_WEB:-}" == 1 ]]; then
    TD_PACKAGES+=(emscripten chromium libsox-fmt-mp3 nodejs)
    # Some Node.js packages (NodeSource's) carry npm themselves and conflict with Debian's.
    command -v npm >/dev/null 2>&1 || TD_PACKAGES+=(npm)
fi

td_missing_packages() {
    local p
    for p in "${TD_PACKAGES[@]}"; do
        # "install ok installed" only; a removed package leaves "deinstall ok config-files".
        if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
            printf '%s\n' "$p"
        fi
    done
}

td_install_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "setup: this is not a Debian system; install these yourself: ${TD_PACKAGES[*]}" >&2
        return 0
    fi
    local missing
    mapfile -t missing < <(td_missing_packages)
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    echo "setup: missing packages: ${missing[*]}" >&2
    if [[ "$(id -u)" -ne 0 ]]; then
        echo "setup: run this as root, then try again:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update >&2
    apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# Build output goes to stderr: stdout belongs to the game or to ctest.
# TD_WERROR=ON (set by ./test) makes a warning fail the build; it is switched on in a build/ that
# ./play configured, and never switched off again by ./play (that would rebuild everything).
td_build() {
    if [[ ! -f "$TD_BUILD/build.ninja" ]]; then
        cmake -S "$TD_ROOT" -B "$TD_BUILD" -G Ninja -DTD_WERROR="${TD_WERROR:-OFF}" >&2
    elif [[ "${TD_WERROR:-}" == ON ]] && ! grep -qx 'TD_WERROR:BOOL=ON' "$TD_BUILD/CMakeCache.txt"; then
        cmake "$TD_BUILD" -DTD_WERROR=ON >&2
    fi
    ninja -C "$TD_BUILD" -j"$TD_JOBS" >&2
}

# The browser test's own packages (playwright-core, pinned in tests/web/package-lock.json), which
# drive the Debian chromium installed above: no browser is downloaded.
td_web_setup() {
    local dir="$TD_ROOT/tests/web"
    if [[ ! -f "$dir/node_modules/playwright-core/package.json" ]] ||
        [[ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]]; then
        (cd "$dir" && npm ci --no-audit --no-fund >&2)
    fi
    "$TD_ROOT/tools/build_web.sh"
}

td_install_packages
td_build
if [[ "${TD_WEB:-}" == 1 ]]; then
    td_web_setup
fi
