#!/usr/bin/env bash
# The README's Windows installer under wine, in a prefix of its own with a
# wine server of its own: installed by msiexec over another version, which
# it replaces, listed among the installed programs with its version, found
# on PATH by cmd, the program tests of Windows run against what it
# installed, and then removed with its folder, its PATH entry and its
# listing; and again over a PATH entry for its folder made by hand, which
# it leaves. The other version is made from the Windows build beside
# DIST_DIR, which packaging/dist.sh leaves there.
# Usage: msi_install_test.sh DIST_DIR CHECK_BUILD
set -euo pipefail
# shellcheck source=tests/lib/ci_helpers.sh
. "$(dirname "$0")/../lib/ci_helpers.sh"
arguments "$@"
dist=$(cd "$1" && pwd)
check=$(cd "$2" && pwd)
cd "$(dirname "$0")/../.."
need wine wine

prefix=$(temporary)
other=$(temporary)
version='' # the release's
facts=$(cmake -P packaging/package_info.cmake "$dist-release" version)
eval "$facts"
product=$(python3 packaging/msi/msi.py product-code "$version")
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
key="$uninstall\\$product"
sh packaging/msi/msi.sh "$dist-windows" "${version%%+*}+0unknown" 0 "$other" >/dev/null
system_path='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
wine_prefix "$prefix"
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'; }
before=$(reg_value "$system_path" PATH)
wine msiexec /i "$other"/*.msi /qn
wine_cmd=yes logged "$scratch/install.log" run_block README.md install-msi "$dist"
[ "$(wine reg query "$uninstall" /s | grep -c 'DisplayName.*utf8hex')" -eq 1 ] ||
    fail "msiexec /i left another version of utf8hex installed beside $version"
[ "$(reg_value "$system_path" PATH)" = "C:\\Program Files\\utf8hex\\;$before" ] ||
    fail "PATH after the installs is '$(reg_value "$system_path" PATH)'"
installed="$prefix/drive_c/Program Files/utf8hex"
[ -f "$installed/utf8hex.exe" ] || fail "msiexec /i installed no $installed/utf8hex.exe"
[ "$(reg_value "$key" DisplayName)" = "utf8hex $version" ] ||
    fail "the installed programs do not list utf8hex $version: '$(reg_value "$key" DisplayName)'"
[ "$(reg_value "$key" DisplayVersion)" = "${version%%+*}" ] ||
    fail "the installed programs give the version '$(reg_value "$key" DisplayVersion)'"
[ "$(wine cmd /c utf8hex -c 41 E9 20AC)" = $'41 C3 A9 E2 82 AC\r' ] ||
    fail "cmd does not find utf8hex on PATH, or it printed another line"
UTF8HEX_WINDOWS_PROGRAM="$installed/utf8hex.exe" timeout 300 "$check/tests/program/windows_program_tests" \
    --gtest_brief=1
wine_cmd=yes logged "$scratch/uninstall.log" run_block README.md uninstall-msi "$dist"
[ ! -e "$installed" ] || fail "msiexec /x left $installed: $(ls -A "$installed")"
[ "$(reg_value "$system_path" PATH)" = "$before" ] ||
    fail "msiexec /x left PATH as '$(reg_value "$system_path" PATH)', not '$before'"
[ -z "$(reg_value "$key" DisplayName)" ] || fail "msiexec /x left utf8hex among the installed programs"
[ -z "$(find "$prefix/drive_c/windows/Installer" -type f)" ] ||
    fail "msiexec /x left the installer's copy in C:\\windows\\Installer"

# A PATH entry for the folder that the user made by hand is theirs: the
# install finds the folder on PATH, and the uninstall leaves it.
by_hand="$before;C:\\Program Files\\utf8hex\\"
wine reg add "$system_path" /v PATH /t REG_EXPAND_SZ /d "$by_hand" /f >/dev/null 2>&1
wine_cmd=yes logged "$scratch/install-by-hand.log" run_block README.md install-msi "$dist"
[ "$(reg_value "$system_path" PATH)" = "$by_hand" ] ||
    fail "msiexec /i changed the PATH entry made by hand: '$(reg_value "$system_path" PATH)'"
[ "$(wine cmd /c utf8hex -c 41)" = $'41\r' ] || fail "cmd does not find utf8hex on the PATH made by hand"
wine_cmd=yes logged "$scratch/uninstall-by-hand.log" run_block README.md uninstall-msi "$dist"
[ "$(reg_value "$system_path" PATH)" = "$by_hand" ] ||
    fail "msiexec /x removed the PATH entry made by hand: '$(reg_value "$system_path" PATH)'"
[ ! -e "$installed" ] || fail "msiexec /x left $installed beside the PATH entry made by hand"
! wine reg query 'HKLM\Software\utf8hex' >/dev/null 2>&1 || fail "msiexec /x left HKLM\\Software\\utf8hex"
wineserver --kill
echo "the Windows installer installs, lists, runs and goes again, PATH entry and all, and leaves one made by hand"
