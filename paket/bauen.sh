#!/usr/bin/env bash
# paket/bauen.sh <build folder> [cmake options]: builds the Debian package
# in the folder, with Debian's hardening flags and
# reproducibly: every time stamp in it is that of the last commit, so two
# builds of the same commit give the same bytes.
set -euo pipefail
quelle=$(cd "$(dirname "$0")/.." && pwd)
ziel=$1
shift
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  # Outside a git checkout the date of the newest changelog entry stands in.
  SOURCE_DATE_EPOCH=$(git -C "$quelle" log -1 --format=%ct 2>/dev/null \
    || date -d "$(sed -n 's/^ -- .*>  //p' "$quelle/paket/changelog.in" | head -n1)" +%s)
fi
export SOURCE_DATE_EPOCH
cmake -S "$quelle" -B "$ziel" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINEARO_PAKET=ON "$@" >/dev/null
cmake --build "$ziel" -j "$(nproc)"
cd "$ziel" && cpack -G DEB
