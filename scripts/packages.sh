# Sourced by run.sh and test.sh: installs the Debian packages that building and testing need, when they are missing.

gloptrix_packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    rapidjson-dev libpugixml-dev libfmt-dev libutfcpp-dev libcli11-dev
    libsqlite3-dev libpq-dev libssl-dev libgtest-dev libgmock-dev
    fonts-nanum fonts-vlgothic
)

gloptrix_install_packages() {
    local wanted=("${gloptrix_packages[@]}" "$@")
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "This is not a Debian system. Install these packages or their equivalents, then run again:" >&2
        printf '  %s\n' "${wanted[@]}" >&2
        return 0
    fi
    local missing=()
    local package
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2 || true
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

# A locale whose decimal separator is a comma, so that the tests can show that numbers never depend on the locale.
gloptrix_comma_locale() {
    locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$' && return 0
    command -v localedef >/dev/null 2>&1 || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 >&2 || echo "No comma-decimal locale: the locale test uses its own" >&2
}
