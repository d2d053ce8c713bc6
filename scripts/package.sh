#!/usr/bin/env bash
# Makes the Debian package of the framework, release/fxframe_VERSION_amd64.deb: the package's
# folder /usr/lib/fxframe as the builds for Linux, 32- and 64-bit Windows and the browser install
# it (package/CMakeLists.txt), the commands on the PATH, the header on the include path, the
# pkg-config file, a manual page a command, and the control file naming what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tools/usage.sh
fx_usage "usage: bash scripts/package.sh   (makes release/fxframe_VERSION_amd64.deb)" "" "$@"
. scripts/build/deps.sh
. tools/project.sh
fx_project
started=$(date +%s)
say() { echo "[$1/7] $2 ($(($(date +%s) - started)) s so far)"; }
version=$(sed -n 's/^project(fxframe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=release/fxframe_${version}_amd64.deb

say 1 "the packages: the builds' and the cross compilers"
fx_need "${FX_BUILD_PKGS[@]}" "${FX_LIVE_PKGS[@]}" "${FX_RECORD_PKGS[@]}" g++-mingw-w64-i686 \
    g++-mingw-w64-x86-64 emscripten
say 2 "the Linux build"
fx_build native fxpackage
for arch in x86_64 i686; do
    say 3 "the Windows build for $arch (the first time, libopenmpt too: minutes)"
    fx_build "$arch" fxpackage
done
say 4 "the browser's build (the first time, libopenmpt and emscripten's libraries too: minutes)"
fx_build web fxpackage

say 5 "the package's files"
stage=release/.fxframe-deb.partial
rm -rf "$stage"
trap 'rm -rf "$root/$stage"' EXIT
put() { # BUILD COMPONENT...: the build's files of those components, under the staged root
    local build=$1 component
    shift
    for component in "$@"; do
        DESTDIR=$root/$stage cmake --install "$build" --prefix /usr --component "$component" \
            --strip >/dev/null
    done
}
put build lib common bin system
for build in build-win-x86_64 build-win-i686 build-web; do
    put "$build" lib
done
# Debugging information kept out of the libraries, as Debian's packages keep it.
find "$stage/usr/lib/fxframe/lib/linux-x86_64" -name '*.[ao]' -exec strip --strip-debug {} +
for arch in x86_64 i686; do
    find "$stage/usr/lib/fxframe/lib/$arch" -name '*.[ao]' -exec "$arch-w64-mingw32-strip" --strip-debug {} +
done
doc=$stage/usr/share/doc/fxframe
man=$stage/usr/share/man/man1
mkdir -p "$doc" "$man"
cp package/copyright "$doc/copyright"
mkdir -p "$stage/usr/share/lintian/overrides"
cp package/lintian-overrides "$stage/usr/share/lintian/overrides/fxframe"
printf '%s\n' "fxframe ($version) unstable; urgency=medium" "" \
    "  * The framework as a package: see /usr/share/doc/fxframe/README.md." "" \
    " -- fxframe developers <fxframe@example.org>  $(date -R -d @"$(git log -1 --format=%ct 2>/dev/null || date +%s)")" |
    gzip -9n >"$doc/changelog.gz"
gzip -9nc README.md >"$doc/README.md.gz"
# A manual page a command: its --help, which is its whole reference.
for command in fxlive fxsync fxrelease fxrecord fxweb; do
    help=$("$stage/usr/lib/fxframe/bin/$command" --help 2>&1)
    {
        echo ".TH ${command^^} 1 \"$(date -u +%Y-%m-%d)\" \"fxframe $version\" \"User Commands\""
        echo ".SH NAME"
        echo "$command \\- $(sed -n "s/^$command: //p" package/commands.txt)"
        echo ".SH DESCRIPTION"
        echo ".nf"
        printf '%s\n' "$help" | sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
        echo ".fi"
    } | gzip -9n >"$man/$command.1.gz"
done

say 6 "the control file"
mkdir -p "$stage/DEBIAN"
# What the programs are linked against, by the packages that hold those libraries.
libraries=$(for program in "$stage"/usr/lib/fxframe/bin/{fxlive,fxsync}; do
    objdump -p "$program" | awk '/NEEDED/ {print $2}' | while read -r needed; do
        ldconfig -p | awk -v n="$needed" '$1 == n && /x86-64/ && !found {print $NF; found = 1}'
    done
done | sort -u | xargs -r readlink -f | while read -r library; do
    # With /usr merged, the C library's files are known to dpkg by their paths before the merge.
    dpkg -S "$library" 2>/dev/null || dpkg -S "${library#/usr}"
done | cut -d: -f1 | sort -u | paste -sd, | sed 's/,/, /g')
sed -e "s/@VERSION@/$version/" -e "s/@LIBRARIES@/$libraries/" \
    -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$stage" | cut -f1)/" package/control.in >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k2 >DEBIAN/md5sums)

say 7 "the .deb"
mkdir -p release
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
size=$(du -k "$deb" | cut -f1)
echo "$deb ($((size / 1024)).$((size % 1024 * 10 / 1024)) MB) made in $(($(date +%s) - started)) s"
