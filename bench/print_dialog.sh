#!/usr/bin/env bash
# N merged labels printed to PDF twice on the same document and records: by veltora-batch, and
# from the print dialog with its progress window (bench-print-dialog). Reports both rates, the
# longest wait of the window's events during the dialog's run and the paints of the item line.
# Usage: bench/print_dialog.sh [BUILD_DIR] [N]   (defaults: build/, 30000)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
n="${2:-30000}"
cmake --build "$build" --target veltora-batch bench-make-document bench-print-dialog >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" HOME="$work"
"$build/bin/bench-make-document" "$work/etiquetas.etq"
"$here/make_csv.py" "$n" "$work/dados.csv"

start=$(date +%s.%N)
"$build/bin/veltora-batch" print "$work/etiquetas.etq" --csv "$work/dados.csv" --output "$work/batch.pdf" >/dev/null
batch=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.2f", e - s }')
read -r items dialog wait paints < <("$build/bin/bench-print-dialog" "$work/etiquetas.etq" "$work/dados.csv" "$work/dialog.pdf")

printf '| N | batch s | batch labels/s | dialog s | dialog labels/s | dialog / batch | longest event wait ms | item line paints |\n'
printf '|---|---|---|---|---|---|---|---|\n'
awk -v n="$items" -v b="$batch" -v d="$dialog" -v w="$wait" -v p="$paints" 'BEGIN {
  printf "| %d | %.2f | %.0f | %.2f | %.0f | %.2f | %d | %d |\n", n, b, n / b, d, n / d, (n / d) / (n / b), w, p }'
for f in batch dialog; do
  printf '%s.pdf: %s pages\n' "$f" "$(pdfinfo "$work/$f.pdf" | awk '/^Pages:/ { print $2 }')"
done
