#!/usr/bin/env bash
# Installs the program with cmake --install and as the Debian package that cpack makes (unpacked
# into a temporary root with dpkg -x), and starts each under xvfb-run until its window shows.
# Usage: package.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
source "$(dirname "$0")/xtest.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

layout() { # layout PREFIX: the installed files, links shown with their targets
    (cd "$1" && find . ! -type d -printf '%p %l\n' | sed 's/ $//' | sort)
}
expected_layout() { # expected_layout LIB_DIR SHARE_DIR BIN_DIR, relative to the prefix
    printf '%s\n' "./$3/hzk16view ../lib/hzk16view/hzk16view" "./$1/hzk16" "./$1/hzk16view" \
        "./$2/applications/org.hzk16view.hzk16view.desktop" \
        "./$2/icons/hicolor/32x32/apps/org.hzk16view.hzk16view.png" \
        "./$2/metainfo/org.hzk16view.hzk16view.metainfo.xml" | sort
}

cmake --install "$build" --prefix "$work/P" >/dev/null
check "cmake --install: the layout" "$(expected_layout lib/hzk16view share bin)" "$(layout "$work/P")"
check "cmake --install: the font file" same "$(cmp "$build/hzk16" "$work/P/lib/hzk16view/hzk16" && echo same)"
expect_window "$work/P/bin/hzk16view" "cmake --install"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null
deb=$(ls "$work"/package/hzk16view_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
check "the package depends on the captions' font" yes \
    "$(grep -q 'fonts-unifont' <<<"$depends" && grep -q 'libqt6widgets6' <<<"$depends" && echo yes || echo no)"
# fcitx5 users compose in Qt 6 programs only through fcitx5's Qt 6 module; ibus's comes with Qt.
check "the package suggests fcitx5's Qt 6 module" fcitx5-frontend-qt6 "$(dpkg-deb -f "$deb" Suggests)"
dpkg -x "$deb" "$work/root"
check "the package: the layout" "$(expected_layout usr/lib/hzk16view usr/share usr/bin)" "$(layout "$work/root")"
expect_window "$work/root/usr/bin/hzk16view" "the package"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
