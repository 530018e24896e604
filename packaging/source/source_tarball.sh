#!/bin/sh
# Makes the source tarball of the commit checked out: utf8hex-VERSION.tar.gz
# in OUT_DIR, the same bytes every time for the same commit. Beside the
# commit's files it holds release-info.cmake. That file tells a build from
# the tarball the version, date and author that git tells a clone's.
# Usage: source_tarball.sh OUT_DIR VERSION EPOCH COMMIT COUNT TAGGED AUTHOR
# cmake --build BUILD_DIR --target source_tarball runs it so; COMMIT is
# the commit's whole id.
set -eu
# shellcheck source=packaging/preamble.sh
. "$(dirname "$0")/../preamble.sh"
out=$1 version=$2 epoch=$3 commit=$4 count=$5 tagged=$6 author=$7
cd "$top"
name=utf8hex-$version

# The tarball holds the commit's files alone, and a build from it would be
# no build of a work tree that differs from its commit.
case $version in
*.gitmod*)
    echo "source_tarball.sh: this build was configured from a work tree that differs from its commit: commit the changes and configure again" >&2
    exit 1
    ;;
esac
if [ -n "$(git --no-optional-locks status --porcelain --untracked-files=no)" ]; then
    echo "source_tarball.sh: the work tree differs from its commit, which alone goes into the tarball: commit the changes first" >&2
    exit 1
fi
work_folder

git archive --format=tar --prefix="$name/" "$commit" >"$work/$name.tar"
mkdir "$work/$name"
cat >"$work/$name/release-info.cmake" <<INFO
# Written by packaging/source/source_tarball.sh from commit $commit.
set(UTF8HEX_COMMIT_EPOCH $epoch)
set(UTF8HEX_COMMIT $(printf '%.7s' "$commit"))
set(UTF8HEX_COMMIT_COUNT $count)
set(UTF8HEX_COMMIT_TAGGED $tagged)
set(UTF8HEX_COMMIT_AUTHOR "$author")
INFO
tar --append --file="$work/$name.tar" --directory="$work" --mtime="@$epoch" \
    --owner=0 --group=0 --numeric-owner --mode=0644 "$name/release-info.cmake"
mkdir -p "$out"
# Moved into place, never written through a link that stands there.
gzip -9n <"$work/$name.tar" >"$work/$name.tar.gz"
mv -f "$work/$name.tar.gz" "$out/"
echo "$out/$name.tar.gz"
