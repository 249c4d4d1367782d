#pragma once
// Seeded random text mixing what moves Qt's text boundaries and what wraps
// badly: blanks of several kinds (blank, tab, no-break space, ideographic
// space), signs, combining marks (accents, the Devanagari virama, a Thai
// vowel sign) on letters, on blanks and on signs, letters of scripts whose
// clusters follow rules of their own (Devanagari, Thai) and of others (Latin,
// Han), and runs far longer than a line.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <iterator>

namespace mixed_text {

inline QChar Mark(QRandomGenerator &rng)
{
    switch (rng.bounded(4)) {
    case 0: return QChar(0x094D);
    case 1: return QChar(0x0E31);
    default: return QChar(char16_t(0x300 + rng.bounded(0x70)));
    }
}

// Characters picked one by one: every pair of them turns up.
inline QString Characters(QRandomGenerator &rng, int length)
{
    static const QString pieces = u"aD\u4E00\u4E8C\u0915\u0930\u0E01\u0E2B \t\u00A0\u3000+.7\u094D\u0E31\u0E48\u093F"_qs;
    QString text;
    for (int i = 0; i < length; ++i) {
        const quint32 pick = rng.bounded(quint32(pieces.size() + 4));
        text += pick < quint32(pieces.size()) ? pieces.at(pick) : Mark(rng);
    }
    return text;
}

// Words and what lies between them, as payees, memos and statement lines
// hold them; now and then an indentation, a word far longer than a line, and
// marks on letters, blanks and signs.
inline QString Words(QRandomGenerator &rng)
{
    static const QString letters[] = {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_qs, u"\u0915\u0916\u0917\u0930\u0938\u0928"_qs,
                                      u"\u0E01\u0E02\u0E04\u0E07\u0E19\u0E23"_qs, u"\u4E00\u4E8C\u4E09\u884C\u9280"_qs};
    static const QString between[] = {u" "_qs, u"  "_qs, u"\t"_qs, u"\u00A0"_qs, u"\u3000"_qs, u"+"_qs, u"."_qs, u" \u00A0"_qs};
    QString text;
    if (rng.bounded(4) == 0) text += between[rng.bounded(quint32(std::size(between)))].repeated(int(rng.bounded(1, 4)));
    const int words = int(rng.bounded(1, 10));
    for (int w = 0; w < words; ++w) {
        if (w > 0) text += between[rng.bounded(quint32(std::size(between)))];
        const QString &script = letters[rng.bounded(quint32(std::size(letters)))];
        const int length = rng.bounded(8) == 0 ? int(rng.bounded(30, 90)) : int(rng.bounded(1, 12));
        for (int i = 0; i < length; ++i) text += script.at(qsizetype(rng.bounded(quint32(script.size()))));
        // A mark on the blank or sign after the word.
        if (rng.bounded(3) == 0) text += between[rng.bounded(quint32(std::size(between)))] + Mark(rng);
        for (int i = 0; i < text.size(); i += 7)
            if (rng.bounded(6) == 0) text.insert(i, Mark(rng));
    }
    return text;
}

// The text's characters as code points, for a message.
inline QString Codes(const QString &text)
{
    QStringList codes;
    for (const char32_t c : text.toUcs4()) codes << QString::number(c, 16).toUpper().rightJustified(4, u'0');
    return codes.join(u' ');
}

} // namespace mixed_text
