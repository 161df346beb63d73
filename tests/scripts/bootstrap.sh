#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs scripts/bootstrap as a user who is not root on a machine without sudo, where a package that
# building needs and one that only the tests need are missing: it must say which apt-get line to
# run as root, naming the test's package only with --test, and fail. dpkg-query and id are
# stand-ins that report the machine so; nothing is installed. Usage: bootstrap.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
source "$source_dir/tests/window/xtest.sh"

stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
# Only these commands are on the path: no sudo, no apt-get.
for tool in bash grep env; do ln -s "$(command -v "$tool")" "$stubs/$tool"; done
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/bash
# Every package is installed but ninja-build and xdotool.
[ "${*: -1}" == xdotool ] || [ "${*: -1}" == ninja-build ] && exit 1
printf 'install ok installed'
STUB
printf '#!/bin/bash\necho 1000\n' >"$stubs/id"
chmod +x "$stubs/dpkg-query" "$stubs/id"

for case in "|ninja-build" "--test|ninja-build xdotool"; do
    option=${case%%|*}
    missing=${case#*|}
    status=0
    output=$(PATH=$stubs "$stubs/bash" "$source_dir/scripts/bootstrap" $option 2>&1) || status=$?
    check "without sudo, bootstrap $option: it fails" 1 "$status"
    check "without sudo, bootstrap $option: it says what to run as root" \
        "$(printf '%s\n' "bootstrap: these Debian packages are missing: $missing" \
            'bootstrap: there is no sudo here; as root, run:' \
            "  apt-get update && apt-get install -y --no-install-recommends $missing")" "$output"
done

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
