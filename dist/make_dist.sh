#!/usr/bin/env bash
# Builds the release in DIST_DIR from the three .COM programs and the texts:
#   KEYFEED.ZIP   the user's archive, 8.3 names, texts with CRLF line ends
#   freedos/      the FreeDOS package layout, and KEYFEEDF.ZIP made of it
#   KEYFEED.IMA   a 1.44 MB floppy image holding the user's files
# usage: make_dist.sh SOURCE_DIR DOS_DIR DIST_DIR VERSION
set -euo pipefail
src=$1 dos=$2 out=$3 version=$4

rm -rf "$out"
stage=$out/files
mkdir -p "$stage"

crlf() { sed 's/\r$//; s/$/\r/' "$1" > "$2"; }

cp "$dos/KEYFEED.COM" "$dos/KEYTAPER.COM" "$dos/KEYMACRO.COM" "$stage/"
crlf "$src/dist/KEYFEED.TXT" "$stage/KEYFEED.TXT"
crlf "$src/dist/FILE_ID.DIZ" "$stage/FILE_ID.DIZ"
crlf "$src/LICENSE" "$stage/LICENSE.TXT"
cp "$src/dist/SAMPLE.DAT" "$stage/SAMPLE.DAT"
user_files=(KEYFEED.COM KEYTAPER.COM KEYMACRO.COM KEYFEED.TXT FILE_ID.DIZ LICENSE.TXT SAMPLE.DAT)

(cd "$stage" && cmake -E tar cf ../KEYFEED.ZIP --format=zip "${user_files[@]}")

# FreeDOS layout: APPINFO, BIN, DOC and SOURCE, the sources zipped whole.
fd=$out/freedos
mkdir -p "$fd/APPINFO" "$fd/BIN" "$fd/DOC/KEYFEED" "$fd/SOURCE/KEYFEED"
sed "s/@VERSION@/$version/; s/@DATE@/$(date -u +%Y-%m-%d)/" "$src/dist/KEYFEED.LSM.in" > "$out/lsm.tmp"
crlf "$out/lsm.tmp" "$fd/APPINFO/KEYFEED.LSM"
rm "$out/lsm.tmp"
cp "$stage/KEYFEED.COM" "$stage/KEYTAPER.COM" "$stage/KEYMACRO.COM" "$fd/BIN/"
cp "$stage/KEYFEED.TXT" "$stage/LICENSE.TXT" "$stage/FILE_ID.DIZ" "$stage/SAMPLE.DAT" "$fd/DOC/KEYFEED/"
(cd "$src" && cmake -E tar cf "$fd/SOURCE/KEYFEED/SOURCES.ZIP" --format=zip \
   CMakeLists.txt LICENSE README.md common keyboard macro services injector recorder composer platform tests dist)
(cd "$fd" && cmake -E tar cf ../KEYFEEDF.ZIP --format=zip APPINFO BIN DOC SOURCE)

# The floppy: a FAT12 1.44 MB image with the user's files in its root.
mkfs.fat -C -n KEYFEED "$out/KEYFEED.IMA" 1440 > /dev/null
(cd "$stage" && mcopy -i "$out/KEYFEED.IMA" "${user_files[@]}" ::)

ls -l "$out"
