#!/usr/bin/env bash
# Prints N = 300, 3,000 and 30,000 merged labels to PDF with veltora-batch and with the peer
# (glabels-3-batch), one after the other in the same run, and reports wall time, peak memory,
# PDF size and how many barcodes of the first page decode at 300 dpi.
# Usage: bench/run.sh [BUILD_DIR] [N ...]   (BUILD_DIR defaults to build/)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
shift || true
counts=("$@")
((${#counts[@]})) || counts=(300 3000 30000)

need=()
for p in glabels time poppler-utils zbar-tools xvfb xauth; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if ((${#need[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

cmake --build "$build" --target veltora-batch bench-make-document >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
"$build/bin/bench-make-document" "$work/etiquetas.etq"

# Runs a command under /usr/bin/time -v; prints "wall_seconds peak_kib exit_code".
measure() {
  local log="$work/time.log" code=0
  /usr/bin/time -v -o "$log" "$@" >"$work/out.log" 2>&1 || code=$?
  local wall rss
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,t,":"); s=0; for(i=1;i<=n;i++) s=s*60+t[i]; print s}' "$log")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
  echo "$wall $rss $code"
}

# Barcodes of the first page found at 300 dpi: "code128 qr".
decoded() {
  pdftoppm -r 300 -f 1 -l 1 -gray -singlefile "$1" "$work/page" >/dev/null 2>&1 || { echo "0 0"; return; }
  local out
  out=$(zbarimg -q "$work/page.pgm" 2>/dev/null || true)
  echo "$(grep -c '^CODE-128:' <<<"$out" || true) $(grep -c '^QR-Code:' <<<"$out" || true)"
}

peer=(glabels-3-batch)
if ! glabels-3-batch --help >/dev/null 2>&1; then peer=(xvfb-run -a glabels-3-batch); fi

printf '| N | program | wall s | labels/s | peak MiB | PDF KiB | Code 128 / QR decoded on page 1 |\n'
printf '|---|---|---|---|---|---|---|\n'
for n in "${counts[@]}"; do
  "$here/make_csv.py" "$n" "$work/dados.csv"
  "$here/make_glabels.py" "$work/dados.csv" "$work/etiquetas.glabels"
  for who in veltora peer; do
    pdf="$work/$who-$n.pdf"
    rm -f "$pdf"
    if [ "$who" = veltora ]; then
      read -r wall rss code < <(measure "$build/bin/veltora-batch" print "$work/etiquetas.etq" \
        --csv "$work/dados.csv" --output "$pdf")
    else
      read -r wall rss code < <(measure "${peer[@]}" -o "$pdf" "$work/etiquetas.glabels")
    fi
    if [ "$code" != 0 ] || [ ! -s "$pdf" ]; then
      printf '| %s | %s | failed (exit %s): %s |\n' "$n" "$who" "$code" "$(tail -1 "$work/out.log")"
      continue
    fi
    size=$(( $(stat -c %s "$pdf") / 1024 ))
    rate=$(awk -v n="$n" -v w="$wall" 'BEGIN { printf "%.0f", (w > 0 ? n / w : 0) }')
    read -r c128 qr < <(decoded "$pdf")
    printf '| %s | %s | %.2f | %s | %.1f | %s | %s / %s |\n' "$n" "$who" "$wall" "$rate" \
      "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$size" "$c128" "$qr"
  done
done
