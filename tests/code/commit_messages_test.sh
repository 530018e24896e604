#!/bin/sh
# The history reads as CONTRIBUTING.md's Commits section says: every commit
# since the rule began has a message in its form, and every merge since
# topics began to be rebased stands on main's own line, so that no branch
# had main merged into it.
# usage: commit_messages_test.sh PROJECT_DIR
set -eu
cd "$1"
messages_from=416ad12d9075db09a3646a55c1a7693e9e251664
merges_from=1813c23c5f13f982845e9722e3826e8bc02c1da9
if ! git cat-file -e "$messages_from" 2>/dev/null || ! git cat-file -e "$merges_from" 2>/dev/null; then
    echo "no history to check the commits of: a full clone is"
    exit 1
fi
faults=
for commit in $(git rev-list --no-merges "$messages_from^..HEAD"); do
    files=$(git show --format= --name-only "$commit" | grep -c .) || true
    fault=$(git log -1 --format=%B "$commit" | awk -v commit="$(echo "$commit" | cut -c 1-12)" -v files="$files" '
        NR == 1 && length($0) > 72 { print commit ": a subject of " length($0) " characters" }
        NR == 2 && $0 != "" { print commit ": no blank line after the subject" }
        NR > 2 && length($0) > 72 && !/^ *(https?:|[|])/ { print commit ": a body line of " length($0) " characters" }
        NR > 2 && NF { body = 1 }
        END { if (!body && files > 3) print commit ": no body, and " files " files" }')
    [ -z "$fault" ] || faults="$faults
$fault"
done
# A merge of main into a topic lands off main's first-parent line: its
# first parent is the topic's commit.
line=$(git rev-list --first-parent "$merges_from..HEAD")
for merge in $(git rev-list --merges "$merges_from..HEAD"); do
    echo "$line" | grep -qx "$merge" ||
        faults="$faults
$(echo "$merge" | cut -c 1-12): a merge into a topic branch, which is rebased onto main instead"
done
if [ -n "$faults" ]; then
    echo "commits not in CONTRIBUTING.md's form:$faults"
    exit 1
fi
echo "commits: every message since the rule began is in CONTRIBUTING.md's form, and no topic had main merged into it"
