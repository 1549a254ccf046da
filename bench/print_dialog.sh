#!/usr/bin/env bash
# N merged labels printed to PDF on the same document and records, by veltora-batch and from the
# print dialog with its progress window (bench-print-dialog), in alternating rounds. Reports wall
# and processor time (user + system) of each, the longest wait of the window's events during the
# dialog's run and the paints of the progress window's item line.
# Usage: bench/print_dialog.sh [BUILD_DIR] [N] [ROUNDS]   (defaults: build/, 30000, 3)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
n="${2:-30000}"
rounds="${3:-3}"
cmake --build "$build" --target veltora-batch bench-make-document bench-print-dialog >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" HOME="$work"
"$build/bin/bench-make-document" "$work/etiquetas.etq"
"$here/make_csv.py" "$n" "$work/dados.csv"

# Runs a command under /usr/bin/time; prints "wall cpu" in seconds, the command's output to out.log.
measure() {
  /usr/bin/time -f '%e %U %S' -o "$work/time.log" "$@" >"$work/out.log" 2>/dev/null
  awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }' "$work/time.log"
}

printf '| round | batch wall s | batch cpu s | dialog wall s | dialog cpu s | cpu dialog / batch | longest event wait ms | item line paints |\n'
printf '|---|---|---|---|---|---|---|---|\n'
for round in $(seq 1 "$rounds"); do
  read -r bwall bcpu < <(measure "$build/bin/veltora-batch" print "$work/etiquetas.etq" --csv "$work/dados.csv" \
    --output "$work/batch.pdf")
  read -r dwall dcpu < <(measure "$build/bin/bench-print-dialog" "$work/etiquetas.etq" "$work/dados.csv" "$work/dialog.pdf")
  read -r items _ wait paints <"$work/out.log"
  [ "$items" = "$n" ] || { echo "the dialog's run printed $items labels" >&2; exit 1; }
  awk -v r="$round" -v bw="$bwall" -v bc="$bcpu" -v dw="$dwall" -v dc="$dcpu" -v w="$wait" -v p="$paints" 'BEGIN {
    printf "| %d | %.2f | %.2f | %.2f | %.2f | %.2f | %d | %d |\n", r, bw, bc, dw, dc, dc / bc, w, p }'
done
for f in batch dialog; do
  printf '%s.pdf: %s pages\n' "$f" "$(pdfinfo "$work/$f.pdf" | awk '/^Pages:/ { print $2 }')"
done
