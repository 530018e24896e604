#!/bin/sh
# Every change that tests/code/equivalent_mutants.md names is still one
# that the mutation run makes: the line named is still in its file, and
# the change named is still one of that line. The run reads the list, by
# the same keys as when it skips the changes named.
# usage: equivalent_mutants_test.sh PROJECT_DIR
set -eu
exec python3 "$1/tests/code/mutation_run.py" --check "$1"
