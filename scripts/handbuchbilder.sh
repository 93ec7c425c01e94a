#!/usr/bin/env bash
# Copies the screenshots the tests made (build/test/testbilder) that the user
# manuals show into docs/bilder. Run after the tests; the PDFs are built from
# docs/ at the next build.
set -euo pipefail
cd "$(dirname "$0")/.."
von=build/test/testbilder
nach=docs/bilder
mkdir -p "$nach"
cp "$von/handbuch_editor.png" "$nach/editor.png"
cp "$von/mauszeichnung.png" "$nach/mauszeichnung.png"
cp "$von/dialoge/handbuch_Neuer_Text.png" "$nach/dialog_text.png"
cp "$von/dialoge/handbuch_Tabelle.png" "$nach/dialog_tabelle.png"
