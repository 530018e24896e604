// The Unicode name of a code point, read from names.txt, which the build
// makes of Unicode's database (cmake/unicode_names.mjs says what it holds):
// the Name property where the database lists the code point, the name its
// range derives for an ideograph or a Hangul syllable, and else the
// standard's label, such as <control-0007> or <reserved-0378>.
import { hex } from './items.js';

const label = (kind, value) => `<${kind}-${hex(value)}>`;

// The last two code points of each plane, and FDD0 to FDEF, are the
// standard's noncharacters.
const isNoncharacter = (value) =>
    (value & 0xfffe) === 0xfffe || (value >= 0xfdd0 && value <= 0xfdef);

// How a range names the code point `value`, which it holds.
function rangeName({ first, kind, text }, jamo, value) {
    if (kind === 'prefix') {
        return text + hex(value);
    }
    if (kind === 'label') {
        return label(text, value);
    }
    const [leading, vowel, trailing] = jamo;
    const syllable = value - first;
    const perLeading = vowel.length * trailing.length;
    return (
        text +
        leading[Math.floor(syllable / perLeading)] +
        vowel[Math.floor((syllable % perLeading) / trailing.length)] +
        trailing[syllable % trailing.length]
    );
}

// Every code point that has a name, and that name, in order, as two lists
// of the same length: the listed ones but the controls, whose names are
// labels, and those of the ranges that derive a name.
function namedOf(listed, ranges, jamo) {
    const values = [];
    const names = [];
    const derived = ranges.filter(({ kind }) => kind !== 'label');
    let range = 0;
    const deriveTo = (value) => {
        for (; range < derived.length && derived[range].first < value; ++range) {
            for (let v = derived[range].first; v <= derived[range].last; ++v) {
                values.push(v);
                names.push(rangeName(derived[range], jamo, v));
            }
        }
    };
    for (const [value, name] of listed) {
        deriveTo(value);
        if (name !== '<control>') {
            values.push(value);
            names.push(name);
        }
    }
    deriveTo(Infinity);
    return { values: Uint32Array.from(values), names };
}

// The names of `text`, a names file: its database's version, the name of
// any code point from 0 to 10FFFF, and every code point that has a name
// with that name, in order.
export function readNames(text) {
    const lines = text.split('\n');
    const version = lines[0];
    const ranges = [];
    const jamo = [];
    let at = 1;
    for (; lines[at] !== 'names'; ++at) {
        const [word, ...fields] = lines[at].split(' ');
        if (word === 'range') {
            const [first, last, kind, ...words] = fields;
            ranges.push({
                first: parseInt(first, 16),
                last: parseInt(last, 16),
                kind,
                text: words.join(' '),
            });
        } else if (word === 'jamo') {
            jamo.push(fields[1].split(','));
        }
    }
    const listed = new Map();
    let before = '';
    for (let value = 0, i = at + 1; i < lines.length && lines[i] !== ''; ++i) {
        const line = lines[i];
        if (line[0] === '+') {
            value += parseInt(line.slice(1), 16);
            continue;
        }
        before = before.slice(0, line.charCodeAt(0) - 0x40) + line.slice(1);
        listed.set(value++, before);
    }
    return {
        version,
        nameOf(value) {
            const name = listed.get(value);
            if (name !== undefined) {
                return name === '<control>' ? label('control', value) : name;
            }
            const range = ranges.find(({ first, last }) => value >= first && value <= last);
            if (range) {
                return rangeName(range, jamo, value);
            }
            return label(isNoncharacter(value) ? 'noncharacter' : 'reserved', value);
        },
        named() {
            return namedOf(listed, ranges, jamo);
        },
    };
}

// The names, fetched from the page's own folder once for every part of
// the page that asks (again after a failure), and then kept by the page's
// worker, which keeps only what every run needs.
let loading = null;
async function fetchNames() {
    const response = await fetch('names.txt');
    if (!response.ok) {
        throw new Error(`fetching names.txt gave ${response.status} ${response.statusText}`);
    }
    const names = readNames(await response.text());
    navigator.serviceWorker?.ready.then((ready) => ready.active.postMessage('keep names'));
    return names;
}
export function loadNames() {
    loading ??= fetchNames().catch((error) => {
        loading = null;
        throw error;
    });
    return loading;
}
