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

# The lines that the box breaks the words into: 72 letters at most, at blanks, and within a word that is longer than a
# line after its 72nd letter, or after the last slash past its 36th.
box_lines() {
    awk '
        function cut(word,   at) {
            for (at = 72; at > 36; --at) if (substr(word, at, 1) == "/") return at
            return 72
        }
        {
            for (i = 1; i <= NF; ++i) {
                word = $i
                if (line != "" && length(line) + 1 + length(word) <= 72) { line = line " " word; continue }
                if (line != "") print line
                while (length(word) > 72) { at = cut(word); print substr(word, 1, at); word = substr(word, at + 1) }
                line = word
            }
        }
        END { print line }'
}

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

# The refusal's process is still there, so that its box may yet come.
awaits_box() { box_geometry >/dev/null || { kill -0 "$1" 2>/dev/null || fail "it ended with no box: $(<"$scratch/said")"; false; }; }

# refuses_in_a_box WORDS COMMAND...: one line with WORDS on the terminal, a sentence of its own, the same words in a
# box that fits on the screen, and an exit at its button.
refuses_in_a_box() {
    local said box
    : >"$scratch/said"
    "${@:2}" >"$scratch/said" 2>&1 &
    local refused=$!
    await "the box" awaits_box "$refused"
    sleep 0.5  # for it to be drawn
    said=$(<"$scratch/said")
    [[ $said == *"$1"* && $said != *$'\n'* ]] || fail "expected one line with '$1', got: $said"
    [[ $said =~ ^voidlark:\ [[:upper:]].*\.$ ]] || fail "the words are no sentence: $said"
    read -r -a box < <(box_geometry)
    ((box[0] >= 0 && box[1] >= 0 && box[0] + box[2] <= 600 && box[1] + box[3] <= 600)) ||
        fail "the box, at ${box[*]}, leaves the screen of 600 by 600 for '$said'"
    local lines
    lines=$(box_lines <<<"${said#voidlark: }")
    [[ $(text_bands "${box[@]}" 0 | head -n "$(wc -l <<<"$lines")") == "$(reference_bands "$lines")" ]] ||
        fail "the box does not show the words '$said'"
    # Its button is in the middle of its bottom edge.
    xdotool mousemove $((box[0] + box[2] / 2)) $((box[1] + box[3] - 26)) click 1
    await "the end at the box's button" eval '! kill -0 "$refused" 2>/dev/null'
    wait "$refused" && fail "it started: ${*:2}"
    ! box_geometry >/dev/null || fail "the box stayed"
}

# box_ends_at SIGNAL COMMAND...: the signal ends the refusal while its box waits, and the box with it, leaving no
# process of the game behind. The command's arguments must be its own, to find what it leaves.
box_ends_at() {
    "${@:2}" >"$scratch/said" 2>&1 &
    local refused=$!
    await "the box" awaits_box "$refused"
    kill "-$1" "$refused"
    await "the end of the game at SIG$1" eval '! kill -0 "$refused" 2>/dev/null'
    local status=0
    wait "$refused" || status=$?
    ((status == 1)) || fail "SIG$1 ended the refusal with status $status"
    await "the box to go at SIG$1" eval '! box_geometry >/dev/null'
    ! pgrep -f -- "${*:2}" >/dev/null || fail "SIG$1 left $(pgrep -a -f -- "${*:2}")"
}
