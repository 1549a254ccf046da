#!/bin/sh
# Refreshes the pictures of the user guide (data/ajuda/imagens/) from the screenshot scenes.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$here/tools/screenshots.sh" "$shots" >/dev/null
target="$here/data/ajuda/imagens"
mkdir -p "$target"
# guide picture <- screenshot scene picture
while read -r picture shot; do
  if [ -f "$shots/$shot.png" ]; then
    cp "$shots/$shot.png" "$target/$picture.png"
  else
    echo "no screenshot $shot for $picture" >&2
  fi
done <<'MAP'
assistente-novo wizard-documentos
configuracao-pagina config-impressos
janela-principal canvas-selecao
banco-de-dados records-editor-people
importacao records-import-scheme
contadores contadores
imprimir imprimir-configuracao
imprimir-selecao imprimir-selecao
barra-banco-de-dados banco-de-dados
MAP
