#!/bin/bash
# cmake --install into a scratch prefix: keymacro and keyrun run from bin/,
# their man pages are under share/man/man1/, keyrun's screen reader under
# share/keyfeed/keyrun/, and share/keyfeed/ holds the release's
# files for DOS, the programs as built and the texts with CR LF line ends.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -u
build=$1 src=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
[ "$("$prefix/bin/keymacro" --version 2>&1)" = "keymacro 1.0" ] || fail "bin/keymacro --version"
cmp -s "$prefix/share/man/man1/keymacro.1" "$src/host/keymacro.1" || fail "share/man/man1/keymacro.1"
[ "$("$prefix/bin/keyrun" --version 2>&1)" = "keyrun 1.0" ] || fail "bin/keyrun --version"
cmp -s "$prefix/share/man/man1/keyrun.1" "$src/host/keyrun.1" || fail "share/man/man1/keyrun.1"
cmp -s "$prefix/share/keyfeed/keyrun/SCRDUMP.COM" "$build/host/SCRDUMP.COM" || fail "share/keyfeed/keyrun/SCRDUMP.COM"
# The installed keyrun puts the installed DOS programs on its drive: a
# stand-in dosbox lists the drive its configuration mounts as X:.
mkdir "$prefix/stand-in"
cat >"$prefix/stand-in/dosbox" <<'STAND_IN'
#!/bin/sh
drive=$(sed -n 's/^mount X "\(.*\)" >NUL$/\1/p' "$2")
ls "$drive" >"$KEYRUN_DRIVE_LIST"
STAND_IN
chmod +x "$prefix/stand-in/dosbox"
echo Enter >"$prefix/script.txt"
KEYRUN_DRIVE_LIST="$prefix/drive.list" PATH="$prefix/stand-in:/usr/bin:/bin" \
  "$prefix/bin/keyrun" -C "$prefix" "$prefix/script.txt" SETUP 2>/dev/null
for file in KEYSPOOL.COM SCRDUMP.COM; do
  grep -qx "$file" "$prefix/drive.list" 2>/dev/null || fail "the installed keyrun did not put $file on its drive"
done
cmp -s "$prefix/share/keyfeed/KEYSPOOL.COM" "$build/dos/KEYSPOOL.COM" || fail "share/keyfeed/KEYSPOOL.COM"
rm -rf "$prefix/stand-in" "$prefix/script.txt" "$prefix/drive.list"
# The completion completes each command's options, and -C with folders.
completions=$prefix/share/bash-completion/completions
mkdir "$prefix/folder"
complete_words() { # FILE WORD...: the completions of the last word
  bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _${COMP_WORDS[0]}; echo "${COMPREPLY[*]}"' \
    _ "$@"
}
[ "$(complete_words "$completions/keyrun" keyrun --ti)" = "--timeout" ] || fail "keyrun --ti does not complete"
[ "$(cd "$prefix" && complete_words "$completions/keyrun" keyrun -C fo)" = "folder" ] ||
  fail "keyrun -C does not complete a folder"
[ "$(complete_words "$completions/keymacro" keymacro --v)" = "--version" ] || fail "keymacro --v does not complete"
rmdir "$prefix/folder"
# man-db's man (scripts/packages.sh brings it; mandoc installs none).
if command -v man >/dev/null; then
  MANPATH="$prefix/share/man" man -w keymacro 2>/dev/null | grep -q "^$prefix/share/man/man1/keymacro.1" ||
    fail "man does not find keymacro under the prefix"
else
  echo "SKIP: no man command here (package man-db), so man's own search of the prefix is not checked"
fi
for program in KEYFEED KEYTAPER KEYMACRO KEYSPOOL; do
  cmp -s "$prefix/share/keyfeed/$program.COM" "$build/dos/$program.COM" || fail "share/keyfeed/$program.COM"
done
cmp -s "$prefix/share/keyfeed/SAMPLE.DAT" "$src/dist/SAMPLE.DAT" || fail "share/keyfeed/SAMPLE.DAT"
while read -r from to; do
  sed 's/$/\r/' "$src/$from" | cmp -s - "$prefix/share/keyfeed/$to" || fail "share/keyfeed/$to is not $from with CR LF"
done <<'LIST'
dist/KEYFEED.TXT KEYFEED.TXT
dist/FILE_ID.DIZ FILE_ID.DIZ
LICENSE LICENSE.TXT
LIST
expected="bin/keymacro bin/keyrun share/bash-completion/completions/keymacro share/bash-completion/completions/keyrun share/keyfeed/FILE_ID.DIZ share/keyfeed/KEYFEED.COM share/keyfeed/KEYFEED.TXT share/keyfeed/KEYMACRO.COM share/keyfeed/KEYSPOOL.COM share/keyfeed/KEYTAPER.COM share/keyfeed/LICENSE.TXT share/keyfeed/SAMPLE.DAT share/keyfeed/keyrun/SCRDUMP.COM share/man/man1/keymacro.1 share/man/man1/keyrun.1"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$installed" = "$expected " ] || fail "installed files: $installed"
[ "$failures" = 0 ] && echo "install: all files in place"
exit $((failures != 0))
