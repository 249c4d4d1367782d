#include "rules/text_edits.h"

void RemoveEvery(QString &s, QStringView what) { ReplaceEvery(s, what, QStringView()); }

void RemoveEvery(QString &s, QChar what)
{
    if (s.indexOf(what) >= 0) s.remove(what);
}

void ReplaceEvery(QString &s, QStringView from, QStringView to)
{
    if (from.isEmpty()) return;
    qsizetype hit = QStringView(s).indexOf(from);
    if (hit < 0) return;
    QString out;
    out.reserve(s.size() + (to.size() > from.size() ? s.size() : 0));
    qsizetype start = 0;
    // Left to right without overlaps: "---5" loses one "--" and keeps "-5".
    while (hit >= 0) {
        out += QStringView(s).mid(start, hit - start);
        out += to;
        start = hit + from.size();
        hit = QStringView(s).indexOf(from, start);
    }
    out += QStringView(s).mid(start);
    s = std::move(out);
}

void ReplaceEvery(QString &s, QChar from, QChar to)
{
    if (s.indexOf(from) >= 0) s.replace(from, to);
}

bool ReplaceFirst(QString &s, QStringView from, QStringView to)
{
    if (from.isEmpty()) return false;
    const qsizetype hit = QStringView(s).indexOf(from);
    if (hit < 0) return false;
    s.replace(hit, from.size(), to.data(), to.size());
    return true;
}
