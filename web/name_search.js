// The search of the characters' names: the code points whose names hold
// every word of a query, case aside, as the start of one of their words,
// which blanks and hyphens separate. The name that is the query itself
// comes first, then the names of which every word of the query is a whole
// word, then the rest, each in the order of their code points.

// The words of a name or a query, in capitals.
const wordsOf = (text) =>
    text
        .toUpperCase()
        .split(/[\s-]+/)
        .filter(Boolean);

// Whether `name` has a word that starts with `word`.
function startsAWord(name, word) {
    for (let at = name.indexOf(word); at >= 0; at = name.indexOf(word, at + 1)) {
        if (at === 0 || name[at - 1] === ' ' || name[at - 1] === '-') {
            return true;
        }
    }
    return false;
}

// Whether `name` has `word` as a whole word.
function holdsWord(name, word) {
    for (let at = name.indexOf(word); at >= 0; at = name.indexOf(word, at + 1)) {
        const end = at + word.length;
        const starts = at === 0 || name[at - 1] === ' ' || name[at - 1] === '-';
        if (starts && (end === name.length || name[end] === ' ' || name[end] === '-')) {
            return true;
        }
    }
    return false;
}

// The first `most` code points of `named` whose names hold every word of
// `query`, each with its name, and how many there are; null for a query
// with no words. `named` holds the code points in order, and their names,
// as two lists (names.js).
export function searchNames(named, query, most) {
    const words = wordsOf(query);
    if (words.length === 0) {
        return null;
    }
    // The longest word first: it rules most names out.
    words.sort((a, b) => b.length - a.length);
    const asName = query.trim().toUpperCase().replace(/\s+/g, ' ');
    const first = [];
    const whole = [];
    const rest = [];
    let count = 0;
    const { names, values } = named;
    for (let i = 0; i < names.length; ++i) {
        const name = names[i];
        if (!words.every((word) => startsAWord(name, word))) {
            continue;
        }
        ++count;
        if (name === asName) {
            first.push(i);
        } else if (whole.length < most && words.every((word) => holdsWord(name, word))) {
            whole.push(i);
        } else if (rest.length < most) {
            rest.push(i);
        }
    }
    const found = [...first, ...whole, ...rest].slice(0, most).map((i) => [values[i], names[i]]);
    return { found, count };
}
