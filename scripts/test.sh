#!/usr/bin/env bash
# Installs what is missing, builds every test with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them, builds the program and the tests with clang as well,
# then runs each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# With everything installed, a second run must leave apt alone: apt-get and sudo are replaced by
# stand-ins that record any call.
stubs=$(mktemp -d)
clang_build=
# An early end stops the clang build below as well.
trap 'rm -rf "$stubs"; [ -z "$clang_build" ] || kill "$clang_build" 2>/dev/null || true' EXIT
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$stubs" >"$stubs/$tool"
  chmod +x "$stubs/$tool"
done
if ! PATH="$stubs:$PATH" bash scripts/setup.sh >"$stubs/out" 2>&1 || [ -e "$stubs/calls" ] || [ -s "$stubs/out" ]; then
  echo "setup.sh did not leave apt alone on a second run:"; cat "$stubs/out" "$stubs/calls" 2>/dev/null
  exit 1
fi
# The tree keeps the style .clang-format states.
bash scripts/check-format.sh
jobs=$(nproc)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_APP=ON -DQM_WERROR=ON >/dev/null
cmake --build build/asan -j "$jobs"
# The program and the tests build with clang as well, warnings as errors, in a tree of their own.
# They run only from the build above; this build goes on, at a lower priority, while those tests
# and the fuzz targets run.
CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_APP=ON -DQM_WERROR=ON >/dev/null
nice -n 10 ninja -C build/clang -j "$jobs" >build/clang/build.log 2>&1 &
clang_build=$!
# The leak check does not follow the dynamic thread-local storage of loaded plugins: with this
# compiler's sanitizer and this C library it reads garbage there and aborts at exit, depending
# only on how the environment happens to lay out memory.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
set +e
(cd build/asan && ctest --output-on-failure -j "$jobs" --timeout 300) | tee build/asan/ctest.log
ctest_status=${PIPESTATUS[0]}
set -e
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' build/asan/ctest.log | tail -n 1)
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
failed_tests=$(sed -E 's/.*passed, ([0-9]+) tests failed.*/\1/' <<<"$summary")
if [ -z "$summary" ] || [ "$ctest_status" -ne 0 ]; then
  echo "ctest did not pass"
  exit 1
fi

# Fuzz targets: built with clang and libFuzzer, each run briefly from its seeds.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON \
  -DQM_TESTS=OFF -DQM_APP=OFF >/dev/null
cmake --build build/fuzz -j "$jobs"
# Full-size valid files of each target's format, made afresh from the current writers.
rm -rf build/fuzz/seeds
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 build/fuzz/fuzz/make_fuzz_seeds build/fuzz/seeds
seconds=${QM_FUZZ_SECONDS:-5}
failed=0
ran=0
for target in build/fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  ran=$((ran + 1))
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  dirs=("$corpus")
  # Hand-made seeds, and the full-size files the seed generator made in the build tree.
  for seeds in fuzz/seeds/${name#fuzz_} build/fuzz/seeds/${name#fuzz_}; do
    [ -d "$seeds" ] && dirs+=("$seeds")
  done
  # Inputs may be as long as twice the largest seed, at least 64 KiB: every target has among
  # its seeds the largest valid file of its format, so the limit is above it. They are tried
  # at any length from the start instead of growing slowly.
  largest=$(find "${dirs[@]}" -type f -printf '%s\n' | sort -n | tail -n 1)
  max_len=$((2 * ${largest:-0}))
  [ "$max_len" -ge 65536 ] || max_len=65536
  # A dictionary of the format's words beside the hand-made seeds, when the target has one.
  dict=()
  [ -f "fuzz/seeds/${name#fuzz_}.dict" ] && dict=(-dict="fuzz/seeds/${name#fuzz_}.dict")
  if QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$target" -max_total_time="$seconds" \
      -max_len="$max_len" -len_control=0 -print_final_stats=0 "${dict[@]}" -artifact_prefix="build/fuzz/$name-" "${dirs[@]}" >"build/fuzz/$name.log" 2>&1; then
    echo "fuzz: $name ran ${seconds}s clean"
  else
    echo "fuzz: $name FAILED"; tail -n 40 "build/fuzz/$name.log"; failed=$((failed + 1))
  fi
done
clang_status=0
wait "$clang_build" || clang_status=$?
clang_build=
if [ "$clang_status" -eq 0 ]; then
  echo "clang: the program and the tests build clean"
else
  echo "clang: the build FAILED"; grep -E -A 12 'error:|^FAILED:' build/clang/build.log | head -n 80
fi
skipped=$(grep -c '(Skipped)$' build/asan/ctest.log || true)
echo "tests: $((total - failed_tests - skipped + ran - failed)) passed, $((failed_tests + failed)) failed, $skipped skipped"
[ "$failed" -eq 0 ] && [ "$clang_status" -eq 0 ]
