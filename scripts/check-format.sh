#!/usr/bin/env bash
# Fails when a C++ file of the tree drifts from the committed .clang-format.
# With --fix: formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2> /tmp/check-format.$$; then
  grep -E '^[^ ].*: (warning|error):' /tmp/check-format.$$ | cut -d: -f1 | sort -u | sed 's/^/check-format: not formatted: /'
  rm -f /tmp/check-format.$$
  echo "check-format: run ./scripts/check-format.sh --fix"
  exit 1
fi
rm -f /tmp/check-format.$$
echo "check-format: $(printf '%s\n' "${files[@]}" | wc -l) files formatted"
