# Makes a package's changelog of CHANGELOG.md: Debian's (format=debian,
# the default) or rpm's (format=rpm). Each section "## VERSION -
# YYYY-MM-DD" becomes an entry of that day, at noon for Debian. Its "- "
# items, under any "### " group, become the entry's items. A snapshot, or
# a tree that knows no commit, opens with an entry of its own: the commit
# and the "## Unreleased" items. A release leaves those out.
# Variables: format; maintainer; for rpm, release (the package's release
# number, after each version). For a snapshot also: snapshot (its
# version), snapshot_date (in the format's form), commit (empty where it
# is not known), changed (1 where the work tree differs from the commit)
# and after (the version it follows).

# YYYY-MM-DD as the format writes a date: Debian's
# "Tue, 22 Dec 2026 12:00:00 +0000", rpm's "Tue Dec 22 2026".
function changelog_date(iso,    part, y, m, era, yoe, doy, doe, days, weekday, month) {
    split(iso, part, "-")
    y = part[1] - (part[2] <= 2 ? 1 : 0)
    m = part[2] + 0
    era = int(y / 400)
    yoe = y - era * 400
    doy = int((153 * ((m + 9) % 12) + 2) / 5) + part[3] - 1
    doe = yoe * 365 + int(yoe / 4) - int(yoe / 100) + doy
    days = era * 146097 + doe - 719468 # since 1970-01-01, a Thursday
    weekday = substr("ThuFriSatSunMonTueWed", days % 7 * 3 + 1, 3)
    month = substr("JanFebMarAprMayJunJulAugSepOctNovDec", (m - 1) * 3 + 1, 3)
    if (format == "rpm") {
        return sprintf("%s %s %02d %04d", weekday, month, part[3], part[1])
    }
    return sprintf("%s, %02d %s %04d 12:00:00 +0000", weekday, part[3], month, part[1])
}

# A text as it goes into the changelog: rpm expands macros there, so
# each % is doubled to stay one.
function text(s) {
    if (format == "rpm") {
        gsub(/%/, "%%", s)
    }
    return s
}

# An item, and a line that continues it.
function item(s) {
    print (format == "rpm" ? "- " : "  * ") text(s)
}
function continued(s) {
    print (format == "rpm" ? "  " : "    ") text(s)
}

function close_entry() {
    if (open && format != "rpm") {
        printf "\n -- %s  %s\n", maintainer, date
    }
    open = 0
}

function open_entry(version, when) {
    close_entry()
    if (entries++) {
        print ""
    }
    if (format == "rpm") {
        printf "* %s %s - %s-%s\n", when, text(maintainer), version, release
    } else {
        printf "utf8hex (%s) unstable; urgency=medium\n\n", version
    }
    date = when
    open = 1
}

function open_snapshot() {
    if (snapshot != "" && !snapshot_opened) {
        open_entry(snapshot, snapshot_date)
        of = "Snapshot of " (commit != "" ? "commit " commit : "a tree that knows no commit")
        if (changed) { # on two lines, within the 80 columns of Debian's
            item(of " with changes of its work tree,")
            continued("after version " after ".")
        } else {
            item(of ", after version " after ".")
        }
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
    open_entry($2, changelog_date($4))
    taking = 1
    next
}
/^### / { next } # Added, Changed, Fixed: the items of one entry all the same
/^#/ { taking = 0; next }
taking && /^- / { item(substr($0, 3)); next }
taking && /^  [^ ]/ { continued(substr($0, 3)); next }
END {
    open_snapshot()
    close_entry()
}
