#pragma once
// Keyword lists for TMatchHelper, prepared once. Callers that test many texts
// against the same constant keywords keep a KeywordList instead of handing
// the comma text to TMatchHelper::Match on every call.
//
// A list is built from comma text: the text is upper-cased with the full case
// mapping, loses every space and is split by SplitCommaText; an extra value,
// upper-cased, is appended unless it is empty or already listed (compared
// without regard to case). Keywords keep every other character, including the
// ones a tested text loses in NormaliseForMatch, so such a keyword never passes.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

class KeywordList {
public:
    explicit KeywordList(const QString &MatchesAsString, const QString &ExtraValue = QString());

    const QStringList &Keywords() const { return FKeywords; }
    // Whether NormaliseForMatch(s) passes one of the keywords (see Passes).
    bool Matches(const QString &s, bool HasToBeExact, bool HastoStartWith) const;
    // Same for a text already normalised by the caller.
    bool MatchesNormalised(QStringView normalised, bool HasToBeExact, bool HastoStartWith) const;

    // Exact mode: the keyword equals the text. Otherwise the keyword is not
    // empty, occurs in the text and, with HastoStartWith, begins it.
    static bool Passes(QStringView keyword, QStringView text, bool HasToBeExact, bool HastoStartWith);

private:
    // Whether no keyword can begin the normalised form of s, judged from its
    // first kept character alone (false when that cannot be told cheaply).
    bool NoneCanStart(QStringView s) const;

    QStringList FKeywords;
    // The ASCII characters some keyword begins with.
    bool FFirstAscii[128] = {};
};

// The common form a tested text is brought to: sixteen punctuation and
// currency characters removed, "payment s" (any case) turned into
// "payment_s", spaces removed, full upper-casing.
QString NormaliseForMatch(const QString &s);

// NormaliseForMatch(s) held by the caller: a short ASCII text (the usual
// payee or memo) is normalised into inline storage without touching the heap.
class NormalisedForMatch {
public:
    explicit NormalisedForMatch(QStringView s);
    NormalisedForMatch(const NormalisedForMatch &) = delete;
    NormalisedForMatch &operator=(const NormalisedForMatch &) = delete;
    QStringView View() const;

private:
    QVarLengthArray<char16_t, 128> FAscii;
    QString FOther;
    bool FIsAscii = true;
};
