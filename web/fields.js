// The page's input fields, of which one at a time makes the command line:
// typing in one clears the others, so that what the page shows is always
// what made its line. The command line itself is cleared by none: it
// shows what runs, whichever field wrote it, and stays as it was where a
// field cannot be read. The list is every field of the page, so that a
// field the page gains keeps to the rule with nothing more said.

export const inputFields = () => [...document.querySelectorAll('textarea, input')];

// Clears every field but `kept` and the command line `line` that holds
// anything, and tells each, by a `cleared` event, so that what it keeps
// beside its value goes too.
export function clearOthers(kept, line) {
    for (const field of inputFields()) {
        if (field !== kept && field !== line && field.value !== '') {
            field.value = '';
            field.dispatchEvent(new Event('cleared'));
        }
    }
}

// Typing in any field clears the others.
export function oneFieldAtATime(line) {
    for (const field of inputFields()) {
        field.addEventListener('input', () => clearOthers(field, line));
    }
}
