#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Installs the program with cmake --install and as the Debian package that cpack makes (unpacked
# into a temporary root with dpkg -x), checks both as a distribution's packager would
# (desktop-file-validate, appstreamcli validate and compose, lintian, a second packaging of the
# same commit), and starts each under xvfb-run until its window shows.
# Usage: package.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
source "$(dirname "$0")/xtest.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

layout() { # layout PREFIX: the installed files, links shown with their targets
    (cd "$1" && find . ! -type d -printf '%p %l\n' | sed 's/ $//' | sort)
}
expected_layout() { # expected_layout LIB_DIR SHARE_DIR BIN_DIR, relative to the prefix
    {
        printf '%s\n' "./$3/hzk16view ../lib/hzk16view/hzk16view" "./$1/hzk16" "./$1/hzk16view" \
            "./$3/hzk16tool ../lib/hzk16view/hzk16tool" "./$1/hzk16tool" "./$1/asc16" \
            "./$1/modules/hzk16yaml.so" \
            "./$2/man/man1/hzk16tool.1.gz" "./$2/man/man1/hzk16view.1.gz" \
            "./$2/doc/hzk16view/changelog.Debian.gz" \
            "./$2/applications/org.hzk16view.hzk16view.desktop" \
            "./$2/bash-completion/completions/hzk16tool" \
            "./$2/doc/hzk16view/copyright" "./$2/cmake/hzk16tool/hzk16toolConfig.cmake" \
            "./$2/hzk16tool/runtime/hzkfont.c" "./$2/hzk16tool/runtime/hzkfont.h" \
            "./$2/icons/hicolor/scalable/apps/org.hzk16view.hzk16view.svg" \
            "./$2/metainfo/org.hzk16view.hzk16view.metainfo.xml"
        for size in 16 22 24 32 48 64 128 256; do
            echo "./$2/icons/hicolor/${size}x$size/apps/org.hzk16view.hzk16view.png"
        done
    } | sort
}

cmake --install "$build" --prefix "$work/P" --strip >/dev/null
check "cmake --install: the layout" "$(expected_layout lib/hzk16view share bin)" "$(layout "$work/P")"
check "cmake --install: the font file" same "$(cmp "$build/hzk16" "$work/P/lib/hzk16view/hzk16" && echo same)"
check "cmake --install --strip: the program has no symbols" yes \
    "$(file "$work/P/lib/hzk16view/hzk16view" | grep -q ', stripped' && echo yes || echo no)"
expect_window "$work/P/bin/hzk16view" "cmake --install"
check "cmake --install: the companion finds the font file beside it" "B0A1H" \
    "$("$work/P/bin/hzk16tool" show 啊 | sed -n 's/^它的内码是：//p')"
printf '%s\n' 'zh:' '  title: 温度' >"$work/zh.yml"
check "cmake --install: the companion reads YAML through its module beside it" "度温" \
    "$("$work/P/bin/hzk16tool" subset -f text "$work/zh.yml")"

check "desktop-file-validate: the desktop entry" "" \
    "$(desktop-file-validate "$work/P/share/applications/org.hzk16view.hzk16view.desktop" 2>&1)"
check "appstreamcli validate: the metainfo" "✔ Validation was successful." \
    "$(appstreamcli validate --no-net --no-color "$work/P/share/metainfo/org.hzk16view.hzk16view.metainfo.xml" 2>&1)"
check "the metainfo's release is the project's version" yes \
    "$(grep -q '<release version="1.0.0" date="[0-9-]*"/>' "$work/P/share/metainfo/org.hzk16view.hzk16view.metainfo.xml" && echo yes || echo no)"
mkdir "$work/root-compose" && cp -a "$work/P" "$work/root-compose/usr"
composed=$(appstreamcli compose --no-color --result-root="$work/composed" --origin=hzk16view \
    "$work/root-compose" 2>&1 || true)
check "appstreamcli compose: succeeds" "Success!" "$(tail -n 1 <<<"$composed")"
check "appstreamcli compose: the application is kept, with its icons" \
    "$(printf '%s\n' 48x48 64x64 128x128)" \
    "$(ls "$work/composed/usr/share/swcatalog/icons/hzk16view" 2>/dev/null | sort -n)"

# Any binary directory: the link to the program is worked out from the install directories.
SOURCE_DATE_EPOCH=86400 cmake -S "$source_dir" -B "$work/bindir" -G Ninja -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_BINDIR=games/bin/hzk >/dev/null
# SOURCE_DATE_EPOCH, where it is set, dates the release rather than the last commit.
check "SOURCE_DATE_EPOCH dates the metainfo's release" yes \
    "$(grep -q '<release version="1.0.0" date="1970-01-02"/>' "$work/bindir/src/org.hzk16view.hzk16view.metainfo.xml" && echo yes || echo no)"
check "a binary directory three levels deep: the link to the program" \
    ../../../lib/hzk16view/hzk16view "$(readlink "$work/bindir/src/links/hzk16view")"

# What the program is built from: its libraries and the generators of its code page's tables and
# its font file, no test or benchmark.
check "the program's target needs only the program, its libraries and their generators" \
    "$(printf '%s\n' hzk16core hzk16view hzk16window makecharsets makecodepage936 makehzk16)" \
    "$(ninja -C "$build" -t inputs hzk16view | grep -o 'CMakeFiles/[a-z0-9_]*\.dir' |
        sed 's|CMakeFiles/||; s|\.dir||' | sort -u)"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null 2>&1
deb=$(ls "$work"/package/hzk16view_*.deb)
check "the package's version has a Debian revision" 1.0.0-1 "$(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
check "the package depends on the captions' face and Qt" yes \
    "$(grep -q 'fonts-unifont' <<<"$depends" && grep -q 'libqt6widgets6' <<<"$depends" && echo yes || echo no)"
# fcitx5 users compose in Qt 6 programs only through fcitx5's Qt 6 module; ibus's comes with Qt.
check "the package suggests fcitx5's Qt 6 module" fcitx5-frontend-qt6 "$(dpkg-deb -f "$deb" Suggests)"
# On a Wayland session without XWayland the program starts only with Qt's Wayland plugin.
check "the package recommends Qt's Wayland plugin" qt6-wayland "$(dpkg-deb -f "$deb" Recommends)"
check "the package has an extended description" 16 \
    "$(dpkg-deb -f "$deb" Description | wc -l)"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/again" >/dev/null 2>&1
check "packaging the same commit again gives the same package" same \
    "$(cmp "$deb" "$work"/again/hzk16view_*.deb && echo same)"

# lintian: only the tags of a package that is not in the archive, each for its reason.
allowed=(
    executable-in-usr-lib # the font files must lie beside the programs
    bogus-mail-host       # the project has no mail host to give as the maintainer's address
    bogus-mail-host-in-debian-changelog # nor as the changelog's
    initial-upload-closes-no-bugs       # the package is not uploaded to Debian: no ITP bug
)
report=$(lintian --no-tag-display-limit "$deb" 2>/dev/null || true)
tags=$(awk -F': ' '/^[EWI]: / { print $3 }' <<<"$report" | cut -d' ' -f1 | sort -u)
unexpected=$(comm -23 <(echo "$tags" | sed '/^$/d') <(printf '%s\n' "${allowed[@]}" | sort -u))
check "lintian: no tag but those allowed" "" "$unexpected"

dpkg -x "$deb" "$work/root"
check "the package: the layout" "$(expected_layout usr/lib/hzk16view usr/share usr/bin)" "$(layout "$work/root")"
check "the package: its copyright file is machine-readable" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$(head -n 1 "$work/root/usr/share/doc/hzk16view/copyright")"
expect_window "$work/root/usr/bin/hzk16view" "the package"
check "the package: the companion finds the font file beside it" "B0A1H" \
    "$("$work/root/usr/bin/hzk16tool" show 啊 | sed -n 's/^它的内码是：//p')"
check "the package: the companion finds the half-width font file beside it" "0" \
    "$("$work/root/usr/bin/hzk16tool" subset --ascii -f bin -o "$work/ascii.bin" -t A >/dev/null; echo $?)"
check "the package: the copyright file covers both font files" \
    "Files: usr/lib/hzk16view/hzk16 usr/lib/hzk16view/asc16" \
    "$(grep '^Files: usr/lib' "$work/root/usr/share/doc/hzk16view/copyright")"
for page in hzk16tool hzk16view; do
    check "the package: the manual page of $page, without a warning" "" \
        "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
done
check "the package: its Debian changelog names its version" "hzk16view (1.0.0-1) unstable; urgency=medium" \
    "$(zcat "$work/root/usr/share/doc/hzk16view/changelog.Debian.gz" | head -n 1)"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
