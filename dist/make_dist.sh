#!/usr/bin/env bash
# Builds the release in DIST_DIR from the four .COM programs and the texts:
#   KEYFEED.ZIP   the user's archive, 8.3 names, texts with CRLF line ends
#   freedos/KEYFEED.ZIP  the FreeDOS package: APPINFO\KEYFEED.LSM, BIN, DOC,
#                 SOURCE (SOURCES.ZIP: everything to build and test)
#   KEYFEED.IMA   a 1.44 MB floppy image holding the user's files
# Everything is staged in a temporary folder; DIST_DIR gets only these.
# usage: make_dist.sh SOURCE_DIR DOS_DIR DIST_DIR VERSION
set -euo pipefail
src=$1 dos=$2 out=$3 version=$4
. "$src/scripts/packages.sh"
mkfs_fat=$(find_tool mkfs.fat) || { echo "mkfs.fat is missing: install dosfstools" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/freedos"
out=$(cd "$out" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
stage=$tmp/files
mkdir -p "$stage"

crlf() { sed 's/\r$//; s/$/\r/' "$1" > "$2"; }

cp "$dos/KEYFEED.COM" "$dos/KEYTAPER.COM" "$dos/KEYMACRO.COM" "$dos/KEYSPOOL.COM" "$stage/"
crlf "$src/dist/KEYFEED.TXT" "$stage/KEYFEED.TXT"
crlf "$src/dist/FILE_ID.DIZ" "$stage/FILE_ID.DIZ"
crlf "$src/LICENSE" "$stage/LICENSE.TXT"
cp "$src/dist/SAMPLE.DAT" "$stage/SAMPLE.DAT"
user_files=(KEYFEED.COM KEYTAPER.COM KEYMACRO.COM KEYSPOOL.COM KEYFEED.TXT FILE_ID.DIZ LICENSE.TXT SAMPLE.DAT)

(cd "$stage" && cmake -E tar cf "$out/KEYFEED.ZIP" --format=zip "${user_files[@]}")

# FreeDOS layout: APPINFO, BIN, DOC and SOURCE, the sources zipped whole.
fd=$tmp/freedos
mkdir -p "$fd/APPINFO" "$fd/BIN" "$fd/DOC/KEYFEED" "$fd/SOURCE/KEYFEED"
sed "s/@VERSION@/$version/; s/@DATE@/$(date -u +%Y-%m-%d)/" "$src/dist/KEYFEED.LSM.in" > "$tmp/lsm"
crlf "$tmp/lsm" "$fd/APPINFO/KEYFEED.LSM"
cp "$stage/KEYFEED.COM" "$stage/KEYTAPER.COM" "$stage/KEYMACRO.COM" "$stage/KEYSPOOL.COM" "$fd/BIN/"
cp "$stage/KEYFEED.TXT" "$stage/LICENSE.TXT" "$stage/FILE_ID.DIZ" "$stage/SAMPLE.DAT" "$fd/DOC/KEYFEED/"
# The sources: in a git checkout the files git tracks, else the tree
# without its build folders; neither with the README's pictures (docs/*.png),
# which nothing builds or tests from and which would be most of the archive.
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$src" && pwd -P)" ]; then
  (cd "$src" && git ls-files -z | while IFS= read -r -d '' f; do if [ -f "$f" ]; then printf '%s\n' "$f"; fi; done)
else
  (cd "$src" && find . \( -name .git -o -path './build*' \) -prune -o -type f -print | sed 's|^\./||')
fi | grep -v '^docs/[^/]*\.png$' > "$tmp/sources"
(cd "$src" && cmake -E tar cf "$fd/SOURCE/KEYFEED/SOURCES.ZIP" --format=zip --files-from="$tmp/sources")
(cd "$fd" && cmake -E tar cf "$out/freedos/KEYFEED.ZIP" --format=zip APPINFO BIN DOC SOURCE)

# The floppy: a FAT12 1.44 MB image with the user's files in its root.
"$mkfs_fat" -C -n KEYFEED "$out/KEYFEED.IMA" 1440 > /dev/null
(cd "$stage" && mcopy -i "$out/KEYFEED.IMA" "${user_files[@]}" ::)

ls -lR "$out"
