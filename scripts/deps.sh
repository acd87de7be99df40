# Sourced by scripts/test and scripts/play: installs the Debian packages the
# build needs, but only when one is missing, so a warm machine pays nothing.
# The sound tools make assets/sounds again when its sources change.
hamlet_packages="cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
libxtst-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfontconfig-dev
fonts-nanum fonts-dejavu-core fonts-tlwg-loma-ttf fonts-droid-fallback
python3 sox libsox-fmt-base abcmidi fluidsynth fluid-soundfont-gm"

hamlet_install_deps() {
    local missing=()
    local p
    for p in $hamlet_packages; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
