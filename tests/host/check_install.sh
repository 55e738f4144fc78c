#!/bin/bash
# cmake --install into a scratch prefix: keymacro runs from bin/, its man
# page is under share/man/man1/, and share/keyfeed/ holds the release's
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
cmp -s "$prefix/share/man/man1/keymacro.1" "$src/platform/host/keymacro.1" || fail "share/man/man1/keymacro.1"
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
expected="bin/keymacro share/keyfeed/FILE_ID.DIZ share/keyfeed/KEYFEED.COM share/keyfeed/KEYFEED.TXT share/keyfeed/KEYMACRO.COM share/keyfeed/KEYSPOOL.COM share/keyfeed/KEYTAPER.COM share/keyfeed/LICENSE.TXT share/keyfeed/SAMPLE.DAT share/man/man1/keymacro.1"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$installed" = "$expected " ] || fail "installed files: $installed"
[ "$failures" = 0 ] && echo "install: all files in place"
exit $((failures != 0))
