# Makes Debian's changelog of CHANGELOG.md: an entry for each section
# "## VERSION - YYYY-MM-DD", dated at noon that day, whose "- " items
# become the entry's "  * " items. A snapshot's changelog opens with an
# entry of its own, of the commit and the "## Unreleased" items; other
# builds leave those out.
# Variables: maintainer; for a snapshot also snapshot (its version),
# snapshot_date (in Debian's form), commit and after (the version it
# follows).

# YYYY-MM-DD at noon, as Debian writes a date: "Tue, 22 Dec 2026 12:00:00 +0000".
function debian_date(iso,    part, y, m, era, yoe, doy, doe, days) {
    split(iso, part, "-")
    y = part[1] - (part[2] <= 2 ? 1 : 0)
    m = part[2] + 0
    era = int(y / 400)
    yoe = y - era * 400
    doy = int((153 * ((m + 9) % 12) + 2) / 5) + part[3] - 1
    doe = yoe * 365 + int(yoe / 4) - int(yoe / 100) + doy
    days = era * 146097 + doe - 719468 # since 1970-01-01, a Thursday
    return sprintf("%s, %02d %s %04d 12:00:00 +0000",
                   substr("ThuFriSatSunMonTueWed", days % 7 * 3 + 1, 3), part[3],
                   substr("JanFebMarAprMayJunJulAugSepOctNovDec", (m - 1) * 3 + 1, 3), part[1])
}

function close_entry() {
    if (open) {
        printf "\n -- %s  %s\n", maintainer, date
    }
    open = 0
}

function open_entry(version, when) {
    close_entry()
    printf "%sutf8hex (%s) unstable; urgency=medium\n\n", entries++ ? "\n" : "", version
    date = when
    open = 1
}

function open_snapshot() {
    if (snapshot != "" && !snapshot_opened) {
        open_entry(snapshot, snapshot_date)
        printf "  * Snapshot of commit %s, after version %s.\n", commit, after
        snapshot_opened = 1
    }
}

/^## Unreleased$/ {
    open_snapshot()
    taking = snapshot != ""
    next
}
/^## [0-9][^ ]* - [0-9]+-[0-9]+-[0-9]+$/ {
    open_snapshot()
    open_entry($2, debian_date($4))
    taking = 1
    next
}
/^#/ { taking = 0; next }
taking && /^- / { print "  * " substr($0, 3); next }
taking && /^  [^ ]/ { print "    " substr($0, 3); next }
END {
    open_snapshot()
    close_entry()
}
