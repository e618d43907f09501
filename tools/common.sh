# Shared by install.sh and test.sh: the Debian packages the project needs and
# the build. Sourced, not run.

MOLV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MOLV_BUILD_DIR="${MOLV_BUILD_DIR:-$MOLV_ROOT/build}"

MOLV_PACKAGES=(
    build-essential cmake ninja-build pkg-config git patch
    juce-modules-source
    libasound2-dev libfreetype-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev
    libxcursor-dev libgl-dev libgtk-3-dev libcurl4-gnutls-dev libwebkit2gtk-4.0-dev
    libpng-dev libjpeg-dev zlib1g-dev
    googletest libgtest-dev libbenchmark-dev
    libclang-rt-19-dev
    xvfb xauth xdotool imagemagick x11-utils
    fonts-dejavu-core fonts-liberation2
)

molv_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Packages are missing and neither root nor sudo is available: $*" >&2
        return 1
    fi
}

# Installs whatever of the package list is not installed yet.
molv_install_packages() {
    local missing=()
    local p
    for p in "${MOLV_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done

    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi

    echo "Installing from Debian's archive: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! molv_as_root apt-get install -y --no-install-recommends "${missing[@]}"; then
        molv_as_root apt-get update
        molv_as_root apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

molv_configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$MOLV_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}
