#!/usr/bin/env node
// utf8hex: the npm package's command. Where npm runs install scripts,
// install.mjs puts the native program, or a launcher of command.mjs, in
// this file's place; elsewhere node runs this, and so command.mjs.
import './command.mjs';
