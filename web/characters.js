// How the page shows what a value of the program's line stands for: its
// character; a stand-in, its code value in a box, for a character that no
// one would see or that would turn the text around it; a marker where
// there is no character. The characters view and the table's character
// cells show each value the same way.
import { hex, isCharacter, valueOf } from './items.js';

// Controls, format characters (the bidirectional ones among them),
// separators but the space, and what Unicode calls default ignorable.
const unseen = /(?! )[\p{Cc}\p{Cf}\p{Z}\p{Default_Ignorable_Code_Point}]/u;

function standIn(value) {
    const box = document.createElement('span');
    box.className = 'stand-in';
    box.title = `U+${hex(value)}, shown by a stand-in`;
    box.textContent = hex(value);
    return box;
}

function marker() {
    const mark = document.createElement('span');
    mark.className = 'marker';
    mark.title = 'no character';
    mark.textContent = '\ufffd';
    return mark;
}

// The characters view of `items`: the character of each, run together.
export function characterView(items) {
    const view = document.createDocumentFragment();
    let run = '';
    const put = (node) => {
        view.append(run, node);
        run = '';
    };
    for (const item of items) {
        const value = valueOf(item);
        const character = isCharacter(value) ? String.fromCodePoint(value) : null;
        if (character === null) {
            put(marker());
        } else if (unseen.test(character)) {
            put(standIn(value));
        } else {
            run += character;
        }
    }
    view.append(run);
    return view;
}

// The table's cell of `value`: shown as in the view, but that a space
// alone is a stand-in too, and a combining mark stands on a dotted circle,
// as Unicode's charts show one.
export function characterCell(value) {
    const cell = document.createElement('td');
    cell.className = 'character';
    if (!isCharacter(value)) {
        cell.append(marker());
        return cell;
    }
    const character = String.fromCodePoint(value);
    if (value === 0x20 || unseen.test(character)) {
        cell.append(standIn(value));
    } else {
        cell.textContent = /\p{M}/u.test(character) ? `\u25cc${character}` : character;
    }
    return cell;
}
