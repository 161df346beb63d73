#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The README's and the installing guide's steps on a fresh clone, in their order (run under xvfb-run): scripts/run builds
# without the test tools and opens the window; then the package is made, and it is the same
# package as the one made from this build in another directory; the program is installed from the
# build tree, the package made again, and the guide's removal takes away what was installed and
# nothing else; the guide's recipe for one's own font file is carried out and undone in a root of
# the test's own. Usage: freshclone.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
source "$(dirname "$0")/xtest.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet "$source_dir" "$work/clone"
cd "$work/clone"

scripts/run >"$work/run.log" 2>&1 &
pid=$!
window=$(timeout 600 xdotool search --sync --onlyvisible --name '起始地址的计算方法' | head -n 1 || true)
check "scripts/run opens the window" yes "$([ -n "$window" ] && echo yes || echo no)"
[ -n "$window" ] && "$xhelper" close "$window"
wait_exit "$pid"
check "closing it ends scripts/run with status 0" 0 "$status"
[ "$status" == 0 ] || tail -n 30 "$work/run.log"
check "scripts/run looks for no test tool" "" \
    "$(grep -E '^(CLANG_FORMAT|REUSE|XVFB_RUN|DBUS_RUN_SESSION|WESTON|tool_[a-z0-9+]*):' build/CMakeCache.txt || true)"

(cd build && cpack -G DEB) >"$work/cpack.log" 2>&1 && status=0 || status=$?
check "then (cd build && cpack -G DEB) makes the package" "0 build/hzk16view_1.0.0-1_amd64.deb" \
    "$status $(ls build/hzk16view_*.deb 2>/dev/null)"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/elsewhere" >/dev/null 2>&1
check "the package from a clone in another directory is the same" same \
    "$(cmp build/hzk16view_1.0.0-1_amd64.deb "$work"/elsewhere/hzk16view_*.deb && echo same)"

# cmake --install, into a prefix of the test's own in place of /usr/local; the package made once
# more; the removal.
cmake --install build --strip --prefix "$work/installed/usr/local" >/dev/null
installed=$(cd "$work/installed" && find . -type f -o -type l | sort)
check "cmake --install puts the programs in /usr/local" yes \
    "$(grep -qx './usr/local/lib/hzk16view/hzk16view' <<<"$installed" && echo yes || echo no)"
(cd build && cpack -G DEB) >/dev/null 2>&1
xargs rm -f <build/install_manifest.txt
check "the guide's removal, after packaging again, leaves no installed file" "" \
    "$(cd "$work/installed" && find . -type f -o -type l)"

# Your own font file in the package's place, with dpkg-divert, and back.
root=$work/system
dpkg -x build/hzk16view_1.0.0-1_amd64.deb "$root"
mkdir -p "$root/var/lib/dpkg"
head -c 45152 "$build/hzk16" >"$work/my-hzk16"
divert=(dpkg-divert --root="$root" --local --rename)
"${divert[@]}" --divert /usr/lib/hzk16view/hzk16.unifont --add /usr/lib/hzk16view/hzk16 >/dev/null
cp "$work/my-hzk16" "$root/usr/lib/hzk16view/hzk16"
check "dpkg-divert: your file is in the package's place, the package's set aside" "same same" \
    "$(cmp "$work/my-hzk16" "$root/usr/lib/hzk16view/hzk16" && echo same) $(cmp "$build/hzk16" "$root/usr/lib/hzk16view/hzk16.unifont" && echo same)"
rm "$root/usr/lib/hzk16view/hzk16"
"${divert[@]}" --remove /usr/lib/hzk16view/hzk16 >/dev/null
check "undone: the package's file is back, and no diversion is left" "same no" \
    "$(cmp "$build/hzk16" "$root/usr/lib/hzk16view/hzk16" && echo same) $([ -e "$root/usr/lib/hzk16view/hzk16.unifont" ] && echo yes || echo no)"
check "undone: dpkg lists no diversion" "" "$(dpkg-divert --root="$root" --list)"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
