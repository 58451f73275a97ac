# What the tests of refusals share: a refusal is one line on the terminal and, where there is a display, a message box
# with the same words, which waits for its button.

box_title="Voidlark cannot start"

# The box's place and size as "X Y WIDTH HEIGHT", once it is on the screen.
box_geometry() {
    LANG=C xwininfo -root -tree | awk -v title="\"$box_title\":" '
        index($0, title) { split($(NF - 1), size, /[x+]/); print size[3], size[4], size[1], size[2]; found = 1 }
        END { exit !found }'
}

# text_bands X Y WIDTH HEIGHT DARK: each band of rows of ink in that part of the screen, cut to its ink, as one line of
# # and . for ink and none; ink is light, or dark where DARK is 1. The frame buffer is the last 600 rows of its file.
text_bands() {
    tail -c $((600 * 2400)) "$scratch/Xvfb_screen0" | od -An -v -tu1 -w2400 | awk -v x0="$1" -v y0="$2" -v w="$3" \
        -v h="$4" -v dark="$5" '
        function flush(   i, first, last, at, out) {
            first = w
            for (i = 1; i <= rows; ++i) {
                at = index(band[i], "#"); if (at && at < first) first = at
                at = match(band[i], /#[^#]*$/); if (at > last) last = at
            }
            for (i = 1; i <= rows; ++i) out = out substr(band[i], first, last - first + 1) "|"
            if (rows) print out
            rows = last = 0
        }
        NR > y0 && NR <= y0 + h {
            row = ""
            for (x = x0; x < x0 + w; ++x) row = row (($(4 * x + 2) > 128) != (dark == 1) ? "#" : ".")
            if (row ~ /#/) band[++rows] = row; else flush()
        }
        END { flush() }'
}

# The lines that the box breaks the words into: at blanks, 72 letters at most.
box_lines() { awk '{ for (i = 1; i <= NF; ++i) { if (line != "" && length(line) + 1 + length($i) > 72) { print line; line = "" } line = line == "" ? $i : line " " $i } } END { print line }'; }

# The same lines drawn by another program in the box's font, black on white: the words as they look on this screen.
reference_bands() {
    local lines=$1 count
    count=$(wc -l <<<"$lines")
    LANG=C xmessage -fn "-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-1" -xrm '*borderWidth: 0' \
        -xrm '*message.scrollVertical: never' -xrm '*message.scrollHorizontal: never' -geometry 600x150+0+420 \
        "$lines" &
    local reference=$!
    await "the reference text" eval 'LANG=C xwininfo -root -tree | grep -q "\"xmessage\""'
    sleep 0.5
    text_bands 0 420 600 150 1 | head -n "$count"
    kill "$reference"
    wait "$reference" 2>/dev/null || true
}

# refuses_in_a_box WORDS COMMAND...: one line with WORDS on the terminal, the same words in the box, and an exit at
# its button.
refuses_in_a_box() {
    local said box
    : >"$scratch/said"
    "${@:2}" >"$scratch/said" 2>&1 &
    local refused=$!
    await "the box" eval 'box_geometry >/dev/null'
    sleep 0.5  # for it to be drawn
    said=$(<"$scratch/said")
    [[ $said == *"$1"* && $said != *$'\n'* ]] || fail "expected one line with '$1', got: $said"
    read -r -a box < <(box_geometry)
    local lines
    lines=$(box_lines <<<"${said#voidlark: }")
    [[ $(text_bands "${box[@]}" 0 | head -n "$(wc -l <<<"$lines")") == "$(reference_bands "$lines")" ]] ||
        fail "the box does not show the words '$said'"
    # Its button is in the middle of its bottom edge.
    xdotool mousemove $((box[0] + box[2] / 2)) $((box[1] + box[3] - 26)) click 1
    wait "$refused" && fail "it started: ${*:2}"
    ! box_geometry >/dev/null || fail "the box stayed"
}
