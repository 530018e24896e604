#!/bin/sh
# The presets of the Linux processors other than x86-64, one a line: every
# linux-CPU configure preset of CMakePresets.json, the one list of them.
cd "$(dirname "$0")/.." && cmake --list-presets | sed -n 's/^  "\(linux-[^"]*\)".*/\1/p'
