#!/usr/bin/env bash
# The translations as the build and the program take them: every language's file complete and
# clean (msgfmt --check, no untranslated, no fuzzy), the committed template up to date with the
# sources, --help in French and German, and English unchanged under LANG=C or a language we do
# not have. A language whose po/CODE.po is not there yet is skipped, and said so.
# tests/tools/po_check.sh SOURCE_DIR BUILD_DIR PROGRAM
set -euo pipefail
src=$1 build=$2 program=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

while read -r code; do
  case "$code" in '#'* | '') continue ;; esac
  po="$src/po/$code.po"
  if [ ! -f "$po" ]; then
    echo "SKIPPED: no po/$code.po yet"
    continue
  fi
  stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "$code: $stats"
  echo "$code: $stats"
  case "$stats" in *untranslated* | *fuzzy*) fail "$code is not complete: $stats" ;; esac
  # Every message of the template, none the template lacks.
  missing=$(msgcmp --use-untranslated "$po" "$src/po/super-vorandel.pot" 2>&1) ||
    fail "$code does not match the template: $missing"
done <"$src/po/LINGUAS"

# Every file that marks a text is one the template is made from.
marked=$(cd "$src" && grep -lE '(^|[^A-Za-z0-9_])(_|N_|C_|NC_)\(' app/*.cpp frame/*.cpp nav/*.cpp \
  nav/*.h scene/*.cpp sound/*.cpp web/*.cpp web/*.js | sort)
listed=$(grep -E '\.(cpp|h|js)$' "$src/po/POTFILES" | grep -v '^#' | sort)
[ "$marked" = "$listed" ] ||
  fail "po/POTFILES lists other files than those that mark texts: $(comm -3 <(echo "$marked") <(echo "$listed") | tr '\n' ' ')"

cmake --build "$build" --target pot-check >/dev/null
diff -u "$src/po/super-vorandel.pot" "$build/check/super-vorandel.pot" ||
  fail "po/super-vorandel.pot is behind the sources: make pot"

# The man page's translations (po4a), apart from the program's: complete, and from a template
# up to date with docs/super-vorandel.6.
for po in "$src"/po/man/*.po; do
  [ -f "$po" ] || continue
  stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "man $po: $stats"
  echo "man page $(basename "$po" .po): $stats"
  case "$stats" in *untranslated* | *fuzzy*) fail "man page $po is not complete: $stats" ;; esac
  missing=$(msgcmp --use-untranslated "$po" "$src/po/man/super-vorandel.6.pot" 2>&1) ||
    fail "$po does not match the man page's template: $missing"
done
if command -v po4a-updatepo >/dev/null; then
  cmake --build "$build" --target man-pot-check >/dev/null
  diff -u "$src/po/man/super-vorandel.6.pot" "$build/check/super-vorandel.6.pot" ||
    fail "po/man/super-vorandel.6.pot is behind docs/super-vorandel.6: make man-pot"
else
  echo "SKIPPED: the man page's template (no po4a)"
fi

# No settings file of the person's: the defaults, and the usual path printed.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
help() { env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$program" --help; }
help LANG=C >"$work/c.txt"
help >"$work/unset.txt"
help LANG=it_IT.UTF-8 LANGUAGE=it >"$work/it.txt"
help LANG=C LANGUAGE=fr >"$work/c-fr.txt"
env LANGUAGE=fr LANG=fr_FR.UTF-8 "$program" --set interface.language=en --help >"$work/en-set.txt"
for other in unset it c-fr en-set; do
  cmp "$work/c.txt" "$work/$other.txt" || fail "--help under $other differs from LANG=C"
done
grep -q '^Usage: super-vorandel \[option...\] \[GLUT option...\]$' "$work/c.txt" ||
  fail "--help under LANG=C is not English"

if [ -f "$src/po/fr.po" ]; then
  help LANGUAGE=fr >"$work/fr.txt"
  grep -q '^Usage : super-vorandel \[option...\] \[option GLUT...\]$' "$work/fr.txt" ||
    fail "--help with LANGUAGE=fr is not French"
  grep -q 'avancer / reculer' "$work/fr.txt" || fail "--help's controls are not French"
  grep -q 'Réglages (F2 dans la fenêtre les modifie)' "$work/fr.txt" ||
    fail "--help's settings are not French"
  # The setting outranks the environment.
  env LANG=de_DE.UTF-8 "$program" --set interface.language=fr --help >"$work/fr-set.txt"
  cmp "$work/fr.txt" "$work/fr-set.txt" || fail "interface.language=fr is not LANGUAGE=fr"
fi
if [ -f "$src/po/de.po" ]; then
  env -u LANGUAGE LANG=C "$program" --set interface.language=de --help >"$work/de.txt"
  cmp -s "$work/c.txt" "$work/de.txt" && fail "--help with interface.language=de is English"
  grep -q 'super-vorandel' "$work/de.txt"
  # The German file's own words for the template's Usage line.
  usage=$(msggrep --msgid -e '^Usage: %s' "$src/po/de.po" | msgattrib --no-obsolete |
    sed -n 's/^msgstr "\([^%]*\)%s.*/\1/p' | head -n 1)
  [ -n "$usage" ] && { grep -qF "$usage" "$work/de.txt" || fail "--help is not German"; }
else
  echo "SKIPPED: --help in German (no po/de.po yet)"
fi
echo "translations: fine"
