#!/usr/bin/env bash
# Checks a built release: what DIST_DIR holds, the archive's names and line
# ends, the DIZ and LSM formats, the FreeDOS package and its sources (they
# build the same programs), and the floppy image's listing and programs.
# usage: check_dist.sh DIST_DIR DOS_DIR PROBE_DIR SOURCE_DIR [CMAKE_OPTION...]
# The options are those the programs were built with, for the sources' build.
set -uo pipefail
abs() { (cd "$1" && pwd); }
dist=$(abs "$1") dos=$(abs "$2") probes=$(abs "$3") src=$(abs "$4") || exit 1
shift 4
build_options=("$@")
export MTOOLS_SKIP_CHECK=1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Only the three release files: no staging folder left behind.
held=$(cd "$dist" && find . -mindepth 1 | sed 's|^\./||' | sort | tr '\n' ' ' | sed 's/ $//')
[ "$held" = "KEYFEED.IMA KEYFEED.ZIP freedos freedos/KEYFEED.ZIP" ] || fail "$dist holds '$held'"

expected="FILE_ID.DIZ KEYFEED.COM KEYFEED.TXT KEYMACRO.COM KEYSPOOL.COM KEYTAPER.COM LICENSE.TXT SAMPLE.DAT"
names=$(cmake -E tar tf "$dist/KEYFEED.ZIP" | sort | tr '\n' ' ' | sed 's/ $//')
[ "$names" = "$expected" ] || fail "KEYFEED.ZIP holds '$names', not '$expected'"
for n in $names; do
  [[ $n =~ ^[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$ ]] || fail "$n is not an 8.3 name"
done

(cd "$work" && cmake -E tar xf "$dist/KEYFEED.ZIP")
for text in KEYFEED.TXT FILE_ID.DIZ LICENSE.TXT; do
  f=$work/$text
  [ -s "$f" ] || { fail "$text is missing or empty"; continue; }
  bare=$(tr -d '\n' < "$f" | tr -cd '\r' | wc -c)
  lines=$(tr -cd '\n' < "$f" | wc -c)
  [ "$bare" = "$lines" ] || fail "$text: $lines line ends but $bare carriage returns"
  [ "$(tail -c 2 "$f" | od -An -tx1 | tr -d ' \n')" = "0d0a" ] || fail "$text does not end with CR LF"
done
awk '{ sub(/\r$/, ""); if (length($0) > 78) { print "FAIL: KEYFEED.TXT line " NR " is " length($0) " columns"; bad = 1 } }
     END { exit bad }' "$work/KEYFEED.TXT" || failures=$((failures + 1))
for word in KEYFEED KEYTAPER KEYMACRO KEYSPOOL /U /C+ /C- /N+ /N- 15 386 60h code:HH scan:HH; do
  grep -qF -- "$word" "$work/KEYFEED.TXT" || fail "KEYFEED.TXT never mentions $word"
done

diz_lines=$(wc -l < "$work/FILE_ID.DIZ")
[ "$diz_lines" -le 10 ] || fail "FILE_ID.DIZ has $diz_lines lines, more than 10"
awk '{ sub(/\r$/, ""); if (length($0) > 45) { print "FAIL: FILE_ID.DIZ line " NR " is " length($0) " wide"; bad = 1 } }
     END { exit bad }' "$work/FILE_ID.DIZ" || failures=$((failures + 1))

# The FreeDOS package NAME.ZIP holds APPINFO\NAME.LSM and the program's
# BIN, DOC and SOURCE folders.
fd=$work/freedos
mkdir -p "$fd"
(cd "$fd" && cmake -E tar xf "$dist/freedos/KEYFEED.ZIP") || fail "freedos/KEYFEED.ZIP does not unpack"
top=$(cd "$fd" && ls | tr '\n' ' ' | sed 's/ $//')
[ "$top" = "APPINFO BIN DOC SOURCE" ] || fail "freedos/KEYFEED.ZIP holds '$top' at its top"
lsm=$fd/APPINFO/KEYFEED.LSM
[ "$(head -1 "$lsm" | tr -d '\r')" = "Begin3" ] || fail "the LSM does not open with Begin3"
[ "$(tail -1 "$lsm" | tr -d '\r')" = "End" ] || fail "the LSM does not close with End"
for field in Title Version Entered-date Description Keywords Author Maintained-by Platforms Copying-policy; do
  grep -qE "^$field:[[:space:]]+[^[:space:]]" "$lsm" || fail "the LSM has no $field"
done
grep -qE '^Entered-date:[[:space:]]+[0-9]{4}-[0-9]{2}-[0-9]{2}' "$lsm" || fail "Entered-date is not YYYY-MM-DD"
for f in BIN/KEYFEED.COM BIN/KEYTAPER.COM BIN/KEYMACRO.COM BIN/KEYSPOOL.COM DOC/KEYFEED/KEYFEED.TXT SOURCE/KEYFEED/SOURCES.ZIP; do
  [ -s "$fd/$f" ] || fail "the FreeDOS package lacks $f"
done

# SOURCES.ZIP holds every file of the checkout but the README's pictures
# (or at least the build, the scripts and the CI entry), and the DOS
# programs built from it alone are the ones released.
sources=$work/sources
mkdir -p "$sources"
(cd "$sources" && cmake -E tar xf "$fd/SOURCE/KEYFEED/SOURCES.ZIP") || fail "SOURCES.ZIP does not unpack"
is_picture() { [[ $1 =~ ^docs/[^/]*\.png$ ]]; }
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$src" && pwd -P)" ]; then
  needed=$(cd "$src" && git ls-files)
else
  needed="CMakeLists.txt README.md LICENSE .ci/run scripts/test.sh scripts/run.sh scripts/packages.sh
          scripts/demo.sh dist/make_dist.sh"
fi
for f in $needed; do
  is_picture "$f" && continue
  [ -e "$src/$f" ] && { [ -f "$sources/$f" ] || fail "SOURCES.ZIP lacks $f"; }
done
# The pictures are for the README on the project's site; in the package they
# would be most of its bytes.
for f in $(cd "$sources" && find . -type f | sed 's|^\./||'); do
  is_picture "$f" && fail "SOURCES.ZIP holds $f, a picture the package leaves out"
done
# The FreeDOS boot floppy of the tests is a fixture kept beside the project,
# never shipped: no disk image and no FreeDOS kernel in the sources.
shipped_fixture=$(find "$sources" -type f \( -iname '*.img' -o -iname 'kernel.sys' \) | head -n1)
[ -z "$shipped_fixture" ] || fail "SOURCES.ZIP holds ${shipped_fixture#"$sources"/}, a boot image the release must not ship"
if cmake -S "$sources" -B "$work/sources-build" -DKEYFEED_TESTS=OFF "${build_options[@]}" >/dev/null &&
   cmake --build "$work/sources-build" --target dos_programs >/dev/null; then
  for com in KEYFEED.COM KEYTAPER.COM KEYMACRO.COM KEYSPOOL.COM; do
    cmp -s "$work/sources-build/dos/$com" "$dos/$com" || fail "$com built from SOURCES.ZIP differs from the released one"
  done
else
  fail "the DOS programs do not build from SOURCES.ZIP"
fi

ima=$dist/KEYFEED.IMA
[ "$(stat -c %s "$ima")" = 1474560 ] || fail "KEYFEED.IMA is not a 1.44 MB image"
listing=$(mdir -b -i "$ima" :: 2>&1 | sed 's|^::/||' | sort | tr '\n' ' ' | sed 's/ $//')
[ "$listing" = "$expected" ] || fail "mdir lists '$listing', not '$expected'"
for com in KEYFEED.COM KEYTAPER.COM KEYMACRO.COM KEYSPOOL.COM; do
  mcopy -n -i "$ima" "::$com" "$work/from_image_$com" && cmp -s "$work/from_image_$com" "$dos/$com" ||
    fail "$com on the image differs from the built one"
done

# The programs copied out of the image run in DOSBox: KEYFEED reports a
# missing macro, KEYTAPER's help ends at a key preset in the ring, and
# KEYMACRO writes a macro and lists it, and KEYSPOOL types a long macro
# at the prompt of a nested shell.
drive=$work/drive
mkdir -p "$drive"
mcopy -n -i "$ima" ::KEYFEED.COM ::KEYTAPER.COM ::KEYMACRO.COM ::KEYSPOOL.COM "$drive/"
cp "$probes/KEYSET.COM" "$drive/"
# Status 0, head 1Eh, tail 20h, slot 1 holding Enter (1C0Dh).
printf '\000\036\000\040\000\015\034' > "$drive/PRESET.BIN"
head -c 30 /dev/zero >> "$drive/PRESET.BIN"
# 40 lines of ECHO, 18 keys each: 720 keys through a type-ahead buffer of 15.
for n in $(seq 10 49); do printf 'e`c`h`o` `l`i`n`e`%s`>`>`O`U`T`4`.`T`X`T`\r`' "$n"; done > "$drive/LONG.DAT"
printf 'e`x`i`t`\r`' >> "$drive/LONG.DAT"
{ printf '@echo off\r\nKEYFEED NOFILE.DAT >OUT1.TXT\r\nKEYSET PRESET.BIN\r\nKEYTAPER ? >OUT2.TXT\r\n'
  printf '%s\r\n' 'KEYMACRO M.DAT "dir" Enter F1' 'KEYMACRO M.DAT >OUT3.TXT' 'KEYSPOOL LONG.DAT >NUL' COMMAND \
    'KEYSPOOL /U >OUT5.TXT' exit; } > "$drive/RUN.BAT"
printf '[cpu]\ncycles=max\n[mixer]\nnosound=true\n[autoexec]\nmount c "%s"\nc:\nRUN.BAT\n' "$drive" > "$work/dosbox.conf"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -conf "$work/dosbox.conf" -noconsole -exit >/dev/null 2>&1
[ "$(cat "$drive/OUT1.TXT" 2>/dev/null)" = "$(printf '\r\nNOFILE.DAT can not be located\r\n\r')" ] ||
  fail "KEYFEED from the image did not report the missing macro"
head -1 "$drive/OUT2.TXT" 2>/dev/null | grep -q '^KEYTAPER v1.0 - Macro File Creation Module for KEYFEED' ||
  fail "KEYTAPER from the image did not show its help"
[ "$(od -An -tx1 "$drive/M.DAT" 2>/dev/null | tr -d ' \n')" = "6460696072600d60003b60" ] ||
  fail "KEYMACRO from the image did not write the macro"
grep -q "^5 keys" "$drive/OUT3.TXT" 2>/dev/null || fail "KEYMACRO from the image did not list the macro"
[ "$(grep -c '^line[1-4][0-9]' "$drive/OUT4.TXT" 2>/dev/null)" = 40 ] ||
  fail "KEYSPOOL from the image did not type its 40 lines at the prompt"
grep -q "^KEYSPOOL removed from memory" "$drive/OUT5.TXT" 2>/dev/null || fail "KEYSPOOL from the image did not leave memory"

[ "$failures" = 0 ] && echo "release checks passed"
exit "$failures"
