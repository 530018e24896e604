#!/bin/sh
# Makes the Windows installer of a Windows build:
# utf8hex-VERSION-x86_64-windows.msi in OUT_DIR, the same bytes every time
# for the same commit. wixl builds it from packaging/msi/utf8hex.wxs and
# an install of the build. msibuild adds what wixl cannot write: the PATH
# entry (packaging/msi/Environment.idt), the actions that write and
# remove it, and the condition of its component. msi.py gives it its version's package code and the
# times of EPOCH. Windows Installer compares only three numbers of a
# version, so the product's version is the release's, and its name holds
# the whole version.
# Usage: msi.sh WINDOWS_BUILD_DIR VERSION EPOCH OUT_DIR
set -eu
# shellcheck source=packaging/preamble.sh
. "$(dirname "$0")/../preamble.sh"
build=$(cd "$1" && pwd)
version=$2 epoch=$3
mkdir -p "$4"
out=$(cd "$4" && pwd)
cd "$top"
need wixl wixl
need msibuild msitools
. packaging/release_files.sh
work_folder

tree=$work/tree
cmake --install "$build" --prefix "$tree" >/dev/null
# The cabinet keeps each file's time: the commit's.
find "$tree" -exec touch -h -d "@$epoch" {} +
# The documents beside the program, whatever licences the build names.
{
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<Include>'
    for path in "$tree"/share/doc/utf8hex/*; do
        name=${path##*/}
        echo "<File Id=\"$(echo "$name" | tr -c 'A-Za-z0-9.\n' _)\" Name=\"$name\" Source=\"tree/share/doc/utf8hex/$name\"/>"
    done
    echo '</Include>'
} >"$work/files.wxi"

# wixl takes each file's path from the folder it runs in: the tree's.
cp packaging/msi/utf8hex.wxs "$work/"
product_code=$(python3 packaging/msi/msi.py product-code "$version")
description='' # the build's
facts=$(cmake -P packaging/package_info.cmake "$build" description)
eval "$facts"
(cd "$work" && wixl --arch x64 -D Version="$version" -D ProductVersion="${version%%+*}" \
    -D ProductCode="$product_code" -D Description="$description" -o utf8hex.msi utf8hex.wxs)
# The PATH entry's component, where a version of utf8hex made the entry,
# or the system's PATH lacks the folder (utf8hex.wxs sets the properties).
listed='LISTEDPATH ~><'
entry_condition="OWNPATHENTRY OR NOT ($listed PATHENTRY OR $listed PATHENTRYSLASH OR $listed FIRSTPATHENTRY"
entry_condition="$entry_condition OR $listed FIRSTPATHENTRYSLASH)"
(cd packaging/msi && msibuild "$work/utf8hex.msi" -i Environment.idt \
    -q "UPDATE \`Component\` SET \`Condition\` = '$entry_condition' WHERE \`Component\` = 'PathEntry'" \
    -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveEnvironmentStrings', 3300)" \
    -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteEnvironmentStrings', 5200)")
python3 packaging/msi/msi.py stamp "$work/utf8hex.msi" "$version" "$epoch"
mv "$work/utf8hex.msi" "$out/$msi_file"
echo "$out/$msi_file"
