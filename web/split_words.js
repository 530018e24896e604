// The words of a command line, as a POSIX shell splits them:
// - blanks, tabs, newlines and carriage returns separate words (a line
//   pasted from a file splits at its line ends);
// - single quotes keep everything up to the next one;
// - double quotes keep everything but a backslash before " \ $ ` or a
//   line end;
// - a backslash outside quotes keeps the character after it, and with a
//   line end after it joins the lines, as in a shell script;
// - quotes make a word even where it is empty.
// A line a shell would call unfinished is read as far as it goes: an open
// quote takes the rest of the line, and a backslash with nothing after it
// stands for itself.
// How long the line end at `at` of `line` is: \r\n, \n or \r, else none.
function line_end(line, at) {
    return line.startsWith('\r\n', at) ? 2 : line[at] === '\n' || line[at] === '\r' ? 1 : 0;
}

export function split_words(line) {
    const words = [];
    let word = null;
    for (let i = 0; i < line.length; ++i) {
        const c = line[i];
        if (c === ' ' || c === '\t' || c === '\n' || c === '\r') {
            if (word !== null) {
                words.push(word);
                word = null;
            }
        } else if (c === "'") {
            const end = line.indexOf("'", i + 1);
            const close = end < 0 ? line.length : end;
            word = (word ?? '') + line.slice(i + 1, close);
            i = close;
        } else if (c === '"') {
            word ??= '';
            for (++i; i < line.length && line[i] !== '"'; ++i) {
                const next = line[i + 1];
                if (line[i] === '\\' && line_end(line, i + 1) > 0) {
                    i += line_end(line, i + 1);
                    continue;
                }
                if (line[i] === '\\' && next !== undefined && '"\\$`'.includes(next)) {
                    ++i;
                }
                word += line[i];
            }
        } else if (c === '\\' && line_end(line, i + 1) > 0) {
            i += line_end(line, i + 1);
        } else if (c === '\\' && i + 1 < line.length) {
            word = (word ?? '') + line[++i];
        } else {
            word = (word ?? '') + c;
        }
    }
    if (word !== null) {
        words.push(word);
    }
    return words;
}
