#!/usr/bin/env bash
# The accessibility check, in one command: axe-core's WCAG 2.1 A and AA rules
# (serious and critical findings fail, but for the design's known contrast
# shortfalls listed in tests/gui/page_sweep.js) over the sign-in page, every
# sidebar page, every settings tab and the four overlays in both themes:
#   1. in Chromium: web/e2e/a11y-light.e2e.ts and a11y-dark.e2e.ts, findings
#      grouped by rule in artifacts/a11y/findings-<theme>.txt;
#   2. in the real window: the page sweep (fixed ports, so under the shared
#      lock), findings in artifacts/desktop-pages/findings.txt.
# Both run even when the first fails; the exit code is non-zero if either did.
set -u
cd "$(dirname "$0")/.."
BUILD="${BUILD:-build}"
status=0
echo "== accessibility check in Chromium"
(cd web && npm run e2e -- e2e/a11y-light.e2e.ts e2e/a11y-dark.e2e.ts) || status=1
echo "== accessibility check in the desktop window (page sweep)"
ctest --test-dir "$BUILD" -R '^PageSweep\.EveryPage' --output-on-failure || status=1
for f in artifacts/a11y/findings-light.txt artifacts/a11y/findings-dark.txt artifacts/desktop-pages/findings.txt; do
  [ -s "$f" ] && echo "-- $f: $(grep -c '^  ' "$f") distinct findings"
done
exit $status
