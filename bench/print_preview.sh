#!/usr/bin/env bash
# The print preview of N merged labels (the document and records of the batch benchmark): opened,
# then taken to its last page and through a few others; each page's time to show.
# Usage: bench/print_preview.sh [BUILD_DIR] [N]   (defaults: build/, 100000)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
n="${2:-100000}"
cmake --build "$build" --target bench-make-document bench-print-preview >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" HOME="$work"
"$build/bin/bench-make-document" "$work/etiquetas.etq"
"$here/make_csv.py" "$n" "$work/dados.csv"
"$build/bin/bench-print-preview" "$work/etiquetas.etq" "$work/dados.csv"
