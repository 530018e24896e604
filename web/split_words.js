// The words of a command line, as a POSIX shell splits them:
// - blanks, tabs and newlines separate words, and nothing else does: a
//   carriage return, a form feed or a no-break space is part of its word;
// - single quotes keep everything up to the next one;
// - double quotes keep everything but a backslash before " \ $ ` or a
//   newline;
// - a backslash outside quotes keeps the character after it, and with a
//   newline after it joins the lines, as in a shell script;
// - quotes make a word even where it is empty.
// A line a shell would call unfinished is read as far as it goes: an open
// quote takes the rest of the line, and a backslash with nothing after it
// stands for itself.

// What ends a run of plain characters, outside quotes and inside double
// quotes: the line is read a run at a time, not a character at a time.
const outside = /[ \t\n'"\\]/g;
const inDoubleQuotes = /["\\]/g;

// The next place at or after `at` where `pattern` matches in `line`, or
// the line's end.
function next(pattern, line, at) {
    pattern.lastIndex = at;
    return pattern.exec(line)?.index ?? line.length;
}

// What double quotes opened just before `at` keep, and where reading goes
// on after them.
function doubleQuoted(line, at) {
    let kept = '';
    let i = at;
    for (;;) {
        const end = next(inDoubleQuotes, line, i);
        kept += line.slice(i, end);
        if (end === line.length || line[end] === '"') {
            return { kept, after: end + 1 }; // an open quote takes the rest
        }
        if (end === line.length - 1) {
            return { kept: `${kept}\\`, after: end + 1 }; // a backslash last stands for itself
        }
        const escaped = line[end + 1];
        if (escaped !== '\n') {
            kept += '"\\$`'.includes(escaped) ? escaped : `\\${escaped}`;
        }
        i = end + 2;
    }
}

// The first `most` words of `line`, and where the last of them ends.
function readWords(line, most) {
    const words = [];
    let word = null;
    let i = 0;
    while (i < line.length) {
        const end = next(outside, line, i);
        if (end > i) {
            word = (word ?? '') + line.slice(i, end);
        }
        const c = line[end];
        if (c === undefined) {
            break;
        }
        if (c === ' ' || c === '\t' || c === '\n') {
            if (word !== null) {
                words.push(word);
                word = null;
                if (words.length === most) {
                    return { words, end };
                }
            }
            i = end + 1;
        } else if (c === "'") {
            const close = line.indexOf("'", end + 1);
            const stop = close < 0 ? line.length : close;
            word = (word ?? '') + line.slice(end + 1, stop);
            i = stop + 1;
        } else if (c === '"') {
            const { kept, after } = doubleQuoted(line, end + 1);
            word = (word ?? '') + kept;
            i = after;
        } else if (end === line.length - 1) {
            word = (word ?? '') + c;
            i = line.length;
        } else {
            if (line[end + 1] !== '\n') {
                word = (word ?? '') + line[end + 1];
            }
            i = end + 2;
        }
    }
    if (word !== null) {
        words.push(word);
    }
    return { words, end: line.length };
}

export function splitWords(line) {
    return readWords(line, Infinity).words;
}

// The first word of `line`, or null where it has none, and the index just
// past it in `line`.
export function firstWord(line) {
    const { words, end } = readWords(line, 1);
    return { word: words[0] ?? null, end };
}
