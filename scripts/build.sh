#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh <dir> <build type> [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
type=$2
shift 2
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
else
  cmake -S . -B "$dir" "$@" >/dev/null
fi
ninja -C "$dir"
