#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each for its share of the time.
# Any crash is copied into fuzz/regressions/<target>/, which the normal test suite replays.
# Usage: scripts/fuzz.sh [seconds]      (./bench fuzz [seconds] calls this)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(decoder room_service)
per=$(( seconds / ${#targets[@]} ))
[ "$per" -ge 1 ] || per=1

cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
ninja -C build/fuzz
build/fuzz/fuzz_seeds build/fuzz/corpus/decoder build/fuzz/corpus/room_service

status=0
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/crashes/$t" "fuzz/regressions/$t"
  echo "== fuzzing $t for ${per}s"
  # The first corpus folder collects new inputs; the regressions are read only.
  if ! "build/fuzz/${t}_fuzz" -max_total_time="$per" -print_final_stats=1 -timeout=10 \
       -artifact_prefix="build/fuzz/crashes/$t/" "build/fuzz/corpus/$t" "fuzz/regressions/$t"; then
    status=1
  fi
  for crash in build/fuzz/crashes/"$t"/*; do
    [ -f "$crash" ] || continue
    name="$(basename "$crash")"
    cp "$crash" "fuzz/regressions/$t/$name"
    echo "new regression input: fuzz/regressions/$t/$name (commit it with the fix)"
    status=1
  done
done
exit $status
