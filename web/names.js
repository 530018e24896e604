// The Unicode name of a code point, read from names.txt, which the build
// makes of Unicode's database (cmake/unicode_names.mjs says what it holds):
// the Name property where the database lists the code point, the name its
// range derives for an ideograph or a Hangul syllable, and else the
// standard's label, such as <control-0007> or <reserved-0378>.

const hex = (value) => value.toString(16).toUpperCase().padStart(4, '0');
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

// The names of `text`, a names file: its database's version, and the name
// of any code point from 0 to 10FFFF.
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
    };
}

// The names, fetched from the page's own folder.
export async function loadNames() {
    const response = await fetch('names.txt');
    if (!response.ok) {
        throw new Error(`fetching names.txt gave ${response.status} ${response.statusText}`);
    }
    return readNames(await response.text());
}
