#pragma once
// Turns the lines of an OFX-family file into (tag, value) pairs.
//
// Lines before the one holding "<OFX>" (or else "<OFC>"), in any letter case,
// are skipped; that line is used from after the marker. Every line is
// trimmed. A tag is the text from a "<" to ">" on one line, upper-cased
// (ASCII): a name (after "/" for a closing tag) and whatever follows it up to
// the ">", with no other "<" in between; or "<!" or "<?" and a non-blank up
// to the first ">", or to the line's end for a comment that goes on to the
// next line. A tag never takes in the next line. Any other "<" ("A < B",
// "X<Y" at a line end) is text. A tag's value is the trimmed text up to the
// next tag (or the end of the input); when it goes on to further lines, each
// line break reads as one blank (empty lines add none). Text before a tag,
// and text on a line without one, is dropped.
//
// A value that starts with "<![CDATA[" (after blanks) is instead the trimmed
// text up to "]]>", "<" included, flagged so that no entity is decoded in it;
// text between "]]>" and the next tag is dropped. A section may run over
// several lines (joined like any value). One whose "]]>" never comes ends
// with the line it starts on, and reading goes on from the next line; the
// rest of the text is searched for "]]>" only once, however many sections
// fail to end.
//
// The work is linear in the input: the unread text is a window (a read
// offset) over either the current line itself or a small owned buffer that is
// compacted only once the offset passes half of it, and a search that needs
// another line goes on from where it stopped.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <string>

namespace ofx {

class TScanner {
public:
    explicit TScanner(const QStringList &lines) : FLines(lines) {}
    TScanner(const TScanner &) = delete;
    TScanner &operator=(const TScanner &) = delete;

    // Lines remain (or may remain: the flag is cleared once a line is asked
    // for and none is left) or unread text does.
    bool HasInput() const { return FLinesRemain || FOff < Text().size(); }

    // One scanning step: finds the pending tag, or its value. True when a pair
    // is complete; Tag() and Value() then stay valid until the next Step().
    bool Step();
    QStringView Tag() const { return FTagView; }
    // TagHash(Tag()).
    uint32_t TagHash() const { return FTagHash; }
    QStringView Value() const { return FValue; }
    // The value is the text of a CDATA section, to be taken as written.
    bool ValueIsCData() const { return FValueIsCData; }

private:
    bool FindTag();
    bool FindValue();
    // For a value whose "<" at position lt of the unread text is followed by
    // "!": whether a CDATA section starts there, which was then read as the
    // value. Kept out of line: the usual value never comes here.
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE bool CDataStart(qsizetype lt);
    // Reads the CDATA section whose marker stands at position at, and ends
    // the step's value.
    void ReadCData(qsizetype at);
    bool TakeLine();
    // Whether the next line starts with a tag after its blanks, and not with
    // "<!"; if so, that line trimmed, which TakeTrimmedLine then takes, and
    // where in it the tag ends.
    bool NextLineStartsTag(QStringView &trimmed, qsizetype &tagEnd) const;
    void TakeTrimmedLine(QStringView trimmed);
    void Append(QStringView line);
    QStringView Text() const { return FBorrowed ? FLine : QStringView(FOwned); }
    QStringView Unread() const { return Text().mid(FOff); }
    void Consume(qsizetype n) { FOff += n; }
    void SetTag(QStringView raw);
    void KeepTag();

    const QStringList &FLines;
    qsizetype FNext = 0;
    bool FLinesRemain = true;
    bool FStarted = false;

    // The unread text: FLine (a trimmed line of the list) or FOwned, from FOff.
    bool FBorrowed = true;
    QStringView FLine;
    QString FOwned;
    qsizetype FOff = 0;

    // The next tag when the value search already found it: it starts at FLt
    // (0, or -1 when not known) of the unread text and ends at FTagEnd.
    qsizetype FLt = -1, FTagEnd = 0;
    // How far a value's search went through the unread text, which only
    // grows at its end while the search waits for more lines.
    qsizetype FLtFrom = 0;

    bool FTagFound = false;
    // The tag: the text itself when it has no lower-case letter, else its
    // upper-cased copy in FTag (whose storage is reused from tag to tag).
    QStringView FTagView;
    std::u16string FTag;
    uint32_t FTagHash = 0;
    QStringView FValue;
    bool FValueIsCData = false;
    // Once set, the rest of the text holds no "]]>".
    bool FNoCDataEnd = false;
    // The value of the section that did not end.
    QString FCDataText;

    static constexpr QStringView CDataOpen = u"<![CDATA[";
    static constexpr QStringView CDataClose = u"]]>";
};

// Text without the characters <= U+0020 at both ends.
inline QStringView TrimView(QStringView s)
{
    const char16_t *d = s.utf16();
    qsizetype b = 0, e = s.size();
    while (b < e && d[b] <= 0x20) ++b;
    while (e > b && d[e - 1] <= 0x20) --e;
    return s.mid(b, e - b);
}

// The hash the tag table is keyed by: the size and the first and last four
// code units, mixed. A few independent multiplications instead of one per
// character; the table confirms every name anyway. Equal for a tag and its
// upper-cased form.
uint32_t TagHash(QStringView tag);

} // namespace ofx
