#!/usr/bin/env bash
# Writes the deployable page: build_web.sh SOURCE_DIR BUILD_DIR DOS_DIR
#   BUILD_DIR/web-npm/  the npm packages of web/package-lock.json (npm ci)
#   BUILD_DIR/web/      the page, the built programs, the sample macro and
#                       js-dos's runtime files; nothing else of node_modules
set -euo pipefail
src=$1 build=$2 dos=$3
npm_dir=$build/web-npm out=$build/web

for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: install Debian's nodejs and npm" >&2; exit 1; }
done

# npm ci again only when the pinned versions changed.
mkdir -p "$npm_dir"
stamp=$npm_dir/node_modules/.package-lock.json
if [ ! -f "$stamp" ] || ! cmp -s "$src/web/package-lock.json" "$npm_dir/package-lock.json"; then
  cp "$src/web/package.json" "$src/web/package-lock.json" "$src/web/.npmrc" "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi

jsdos=$npm_dir/node_modules/js-dos
# What the page loads of js-dos: the player, its style sheet, the loader of
# the emulators and the plain DOSBox build (script and WebAssembly).
runtime=(dist/js-dos.js dist/js-dos.css dist/emulators/emulators.js
         dist/emulators/wdosbox.js dist/emulators/wdosbox.wasm)

rm -rf "$out"
mkdir -p "$out/js-dos/emulators"
cp "$src/web/index.html" "$src/web/page.css" "$src/web/"*.js "$out/"
cp "$dos/KEYFEED.COM" "$dos/KEYTAPER.COM" "$dos/KEYMACRO.COM" "$dos/KEYSPOOL.COM" "$src/dist/SAMPLE.DAT" \
   "$src/web/LONG.DAT" "$out/"
for file in "${runtime[@]}"; do
  cp "$jsdos/$file" "$out/js-dos/${file#dist/}"
done

# js-dos is GPL-2.0: say so next to its files, with where its sources are.
read -r version license homepage repository emulators < <(node -e '
  const p = require(process.argv[1]);
  const repo = (p.bugs && p.bugs.url || "").replace(/\/issues$/, "");
  const emulators = (p.devDependencies || {}).emulators;
  console.log(p.version, p.license, p.homepage || "-", repo || "-", emulators || "-");' "$jsdos/package.json")
{
  echo "The files in this folder are from js-dos $version (npm package js-dos),"
  echo "licensed under the $license licence, copied unchanged from the package's"
  echo "dist/ folder; the npm package js-dos@$version holds the same files."
  echo "Sources of js-dos: $repository (home page: $homepage)."
  echo "emulators/ is js-dos's build of the emulators project, version $emulators"
  echo "(DOSBox compiled to WebAssembly): https://github.com/caiiiycuk/emulators"
  echo "The rest of this page (KEYFEED, KEYTAPER, KEYMACRO, KEYSPOOL and the page"
  echo "itself) is under the MIT License."
  if [ -f /usr/share/common-licenses/GPL-2 ]; then
    echo
    cat /usr/share/common-licenses/GPL-2
  fi
} > "$out/js-dos/NOTICE.txt"

echo "$out: $(find "$out" -type f | wc -l) files, $(find "$out" -type f -printf "%s\n" | awk "{ s += \$1 } END { print s }") bytes"
