/*
 * Each edit looks for the needle before writing, so the string changes and true is returned only
 * when there is a hit; removals are replacements by nothing.
 */
#include "rules/text_edits.h"

bool RemoveEvery(QString &s, QStringView what) { return ReplaceEvery(s, what, QStringView()); }

bool RemoveEvery(QString &s, QChar what)
{
    if (s.indexOf(what) < 0) return false;
    s.remove(what);
    return true;
}

bool ReplaceEvery(QString &s, QStringView from, QStringView to)
{
    if (from.isEmpty()) return false;
    qsizetype hit = QStringView(s).indexOf(from);
    if (hit < 0) return false;
    QString out;
    // Room for the original length, doubled when the replacement is longer: 10 characters with "a"
    // replaced by "bb" reserve 20.
    out.reserve(s.size() + (to.size() > from.size() ? s.size() : 0));
    qsizetype start = 0;
    // Left to right without overlaps: "---5" loses one "--" and keeps "-5".
    while (hit >= 0) {
        out += QStringView(s).mid(start, hit - start);
        out += to;
        start = hit + from.size();
        // Searches run on the unchanged s, so text brought in by to is never matched again.
        hit = QStringView(s).indexOf(from, start);
    }
    out += QStringView(s).mid(start);
    s = std::move(out);
    return true;
}

bool ReplaceEvery(QString &s, QChar from, QChar to)
{
    if (s.indexOf(from) < 0) return false;
    s.replace(from, to);
    return true;
}

bool ReplaceFirst(QString &s, QStringView from, QStringView to)
{
    if (from.isEmpty()) return false;
    const qsizetype hit = QStringView(s).indexOf(from);
    if (hit < 0) return false;
    s.replace(hit, from.size(), to.data(), to.size());
    return true;
}
