# Sourced by tools/run and tools/test: installs the Debian packages the
# build, the tests and the printed pages need, when any is missing.
qlm_packages=(cmake g++ ninja-build qt6-base-dev qt6-serialport-dev qt6-charts-dev libgl-dev socat
              poppler-utils fonts-liberation2 fonts-urw-base35 fonts-dejavu-core exfat-fuse exfatprogs
              strace zlib1g-dev)

qlm_install_missing() {
    local missing=()
    local p
    for p in "${qlm_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# qlm_build ROOT BUILD [TARGET]: configures and builds everything, or TARGET,
# with the CMake options in qlm_cmake_options (none unless set).
qlm_cmake_options=()
qlm_build() {
    local root=$1 build=$2 target=${3:-}
    # Each step says whether it failed, also where the caller tests the
    # build's status (and errexit is off).
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        ${qlm_cmake_options[@]+"${qlm_cmake_options[@]}"} >/dev/null || return
    # Make moc look again at every target: a test file added to a folder
    # since the last build otherwise may not get its generated .moc file.
    find "$build" -path '*_autogen/timestamp' -delete 2>/dev/null || true
    if [ -n "$target" ]; then
        cmake --build "$build" -j"$(nproc)" --target "$target"
    else
        cmake --build "$build" -j"$(nproc)"
    fi
}
