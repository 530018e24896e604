// Opened as a file, the page cannot load its module, and a browser says so
// only in its console: this plain script, which a browser runs from a file
// too, says it in the page, with the command that serves the page.
if (window.location.protocol === 'file:') {
    document.addEventListener('DOMContentLoaded', () => {
        const notice = document.getElementById('notice');
        notice.textContent =
            'This page must be served over HTTP, not opened as a file, so nothing can run: ' +
            'in its folder, run python3 -m http.server --bind 127.0.0.1 and open http://127.0.0.1:8000/';
        notice.hidden = false;
        document.getElementById('status').textContent = 'not run';
    });
}
