# Shared by the scripts in this folder; source it from bash.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

library_packages=(
    g++ cmake make pkgconf libcurl4-openssl-dev libfmt-dev libpugixml-dev libsqlite3-dev
    libsqlitecpp-dev liburiparser-dev zlib1g-dev
)

# install_missing PACKAGE...: installs those of the Debian packages that are not there yet.
install_missing() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build DIR TARGET [CMAKE OPTION...]: configures and builds, and shows only warnings and errors.
# With CI=true a warning is an error.
build() {
    local dir=$1 target=$2
    shift 2
    echo "Building in ${dir#"$root"/}" >&2
    cmake -S "$root" -B "$dir" -DCMAKE_COMPILE_WARNING_AS_ERROR="${CI:-OFF}" "$@" >/dev/null
    cmake --build "$dir" --target "$target" --parallel "$(nproc)" >/dev/null
}

# enter_scratch_folder: changes into a new folder, which is removed when the script ends.
enter_scratch_folder() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch"
}

# make_demo_database DATA FIRST_RUN: makes qbpdb.qb here, from a data folder and with the C example.
make_demo_database() {
    sqlite3 -bail qbpdb.qb <"$1/schema.sql"
    cp "$1/categories.xml" "$1/policies.xml" .
    "$2" provision
    sqlite3 -bail qbpdb.qb <"$root/examples/demo.sql"
}
