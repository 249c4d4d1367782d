#pragma once
// The lines of one statement's text, held as views into that one text: the
// text is decoded once into a single string and every line is a
// QString::fromRawData view into it, so a line costs no allocation of its
// own.
//
// The text and the list of views travel together as one value: a copy shares
// both (nothing is copied), and the text stays alive as long as any copy of
// this object. Lines() is a view of this object's list: a QStringList or a
// line taken from it may be read while this object (or a copy) is alive, but
// must not be kept beyond that, since its characters are the shared text's.
// A line stays a view through whatever Qt hands back unchanged (a copy,
// mid(0, size()), trimmed() of trimmed text), so what keeps text does not
// rely on its callers: the model's fields, the security list and the Source
// tab's copied text all take it through rtl::OwnedText or a QStringView copy.
//
// An object made from a plain QStringList holds that list and no shared text.
#include <QString>
#include <QStringList>
#include <QStringView>

class TStatementLines {
public:
    TStatementLines() = default;
    // Lines that own their characters (no shared text).
    TStatementLines(QStringList ownLines) : FLines(std::move(ownLines)) {}

    // Takes the text and splits it into views at CRLF, LF or CR; a final
    // break gives no empty last line.
    static TStatementLines Split(QString text);

    const QStringList &Lines() const { return FLines; }
    qsizetype size() const { return FLines.size(); }
    bool isEmpty() const { return FLines.isEmpty(); }

private:
    QString FText; // never changed once the views point into it
    QStringList FLines;
};
