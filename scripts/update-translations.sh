#!/usr/bin/env bash
# Brings resources/translations/vdi_de.ts up to date with the sources: new
# texts are added as unfinished, texts that are gone are dropped. Translate
# every unfinished entry before committing.
set -euo pipefail
cd "$(dirname "$0")/../resources/translations"
/usr/lib/qt6/bin/lupdate -silent -no-obsolete -locations relative ../../Source ../../Platform -ts vdi_de.ts
left=$(grep -c 'type="unfinished"' vdi_de.ts || true)
echo "vdi_de.ts: ${left} texts without German translation"
