#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as clang-format writes it in the style .clang-format
# states, naming the files. With --fix, rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format -i
  exit 0
fi
# All files at once in parallel; only when some differ, one at a time to name them.
if printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run --Werror >/dev/null 2>&1; then
  exit 0
fi
echo "These files are not formatted as .clang-format states (bash scripts/check-format.sh --fix):"
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "  $f"
done
exit 1
