#!/usr/bin/env bash
# Cooks tiny sources of each kind. Called with the cook's path.
set -euo pipefail
export LC_ALL=C

cook=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir -p source/palettes

fail() { echo "FAILED: $*" && exit 1; }
make_from() { "$cook" "$1" source "${2%.*}" out cache "source/$2"; }
level() { sox "$1" -n stats 2>&1 | awk -v what="$2" '$1 == what && $2 == "lev" { printf "%.0f", $4 }'; }

# A sheet: sizes and pivots, a picture per palette or language, and none left over from the cache after an edit.
echo '<svg><defs/></svg>' >source/defs.svg
echo 'rect { fill: red }' >source/palettes/red.css
echo 'rect { fill: blue }' >source/palettes/blue.css
cat >source/sheet.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" data-palettes="all">
  <symbol id="box" viewBox="-10 -5 40 20" data-slice="1 2 3 4"><rect width="9" height="9"/></symbol>
  <symbol id="word" viewBox="0 0 9 9"><switch><circle r="9" systemLanguage="vi"/><circle r="4"/></switch></symbol>
</svg>
SVG
make_from sheet sheet.svg
grep -q 'name="sheet/box@red" width="40" height="20" pivot="10 5" slice="1 2 3 4"' out/sheet.xml || fail "the list"
cmp -s out/sheet/box@{red,blue}.png && fail "the palettes look alike"
cmp -s out/sheet/word@{en,vi}.png && fail "the languages look alike"
cmp -s out/sheet/word@{en,ja}.png || fail "a language without a drawing does not fall back on English"
sed -i 's/"box"/"crate"/' source/sheet.svg
make_from sheet sheet.svg
grep -q box out/sheet.xml && fail "an edit was answered from the cache"

# A track is as long as its bars, closing rest and tempo change included, and as loud as any other.
tune() { printf 'X:1\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n%s\n' "$2" >"source/$1.abc" && make_from music "$1.abc"; }
tune loud '!fff! cege | [Q:1/4=60] cegz |]'
tune soft '!ppp! cege | [Q:1/4=60] cegz |]'
[[ $(printf %.2f "$(soxi -D out/loud.ogg)") == 6.00 ]] || fail "the loop is not 6 s long"
[[ $(level out/loud.ogg RMS) == $(level out/soft.ogg RMS) ]] || fail "the tracks are not equally loud"
(($(level out/loud.ogg Pk) < 0)) || fail "the track clips"
tune limping 'cege | ceg | cege |]' 2>/dev/null && fail "a short bar passed"

printf 'synth 0.2 sine 440\nsynth 0.2 sine 440 pad 0.1\npeak -9\n' >source/beep.sox
make_from sound beep.sox
[[ $(level out/beep.wav Pk) == -9 && $(soxi -D out/beep.wav) == 0.300000 ]] || fail "the sound's level or length"
