#pragma once
// How far each piece of a plain text moves the pen when drawn in one font, for
// laying out and painting text without a text document. Advances are the
// font's own, fractional, taken from the font that really draws a character
// (a fallback font for one the font lacks), and cached, because a file of
// millions of characters is measured a piece at a time.
//
// The pieces are clusters: a character with everything that stays with it on
// screen, as Qt's own text boundaries have it (ClusterEndAt); a surrogate
// pair is one character. A control character is a cluster of its own. A tab
// moves to the next tab stop, one every eight blanks counted from the start
// of the row; any other control character takes the room of a blank and is
// drawn as one.
//
// Not supported: shaping across clusters. Joining scripts (Arabic, for one)
// are measured, and must be drawn, one cluster at a time; kerning is off in
// the font measured, so a run of text is as wide as its clusters together.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>
#include <array>
#include <memory>
#include <optional>

class QPaintDevice;

class TTextAdvances {
public:
    // A font for `device` (its resolution); without a device, for the screen.
    explicit TTextAdvances(const QFont &font = QFont(), const QPaintDevice *device = nullptr);

    struct TCluster {
        qsizetype End;  // where the next cluster starts
        qreal Advance;  // how far it moves the pen
    };
    // The cluster that starts at `pos` (< text.size()), drawn `x` after the
    // row's start (tabs depend on it).
    TCluster Cluster(QStringView text, qsizetype pos, qreal x) const
    {
        const char16_t u = text[pos].unicode();
        if (IsLoneAscii(text, pos)) return {pos + 1, u == u'\t' ? TabAdvance(x) : FAscii[u]};
        return SlowCluster(text, pos, x);
    }
    // Where the cluster that starts at `pos` (< text.size()) ends, without
    // measuring it.
    static qsizetype ClusterEnd(QStringView text, qsizetype pos)
    {
        return IsLoneAscii(text, pos) ? pos + 1 : SlowClusterEnd(text, pos);
    }

    // The font measured: the given font with kerning off.
    const QFont &Font() const { return FFont; }
    qreal TabStop() const { return FTabStop; }
    qreal BlankAdvance() const { return FAscii[u' ']; }
    // The widest printable ASCII character (blank to DEL).
    qreal MaxAsciiAdvance() const { return FMaxAscii; }
    // The advance of every printable ASCII character when they all have the
    // same (a monospaced font), else 0.
    qreal AsciiCell() const { return FAsciiCell; }
    qreal Ascent() const { return FMetrics.ascent(); }
    qreal LineSpacing() const { return FMetrics.lineSpacing(); }

    // Whether every character is printable ASCII (blank to DEL), so the
    // text is at most MaxAsciiAdvance() per character wide; if so, also
    // where its last blank is (-1: none), when asked.
    static bool IsPlainAscii(QStringView text, qsizetype *lastBlank = nullptr);
    // A tab or a control character: drawn as blank room.
    static bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
    // Whether a cluster may be drawn as part of a run of text: within a run
    // it is as wide as alone (Latin, Greek, Cyrillic letters without marks;
    // not a soft hyphen, which a run hides).
    static bool JoinsRuns(QStringView text, qsizetype pos, qsizetype end)
    {
        const char16_t u = text[pos].unicode();
        return end == pos + 1 && !IsControl(u) && u != 0xAD && (u < 0x300 || (u >= 0x370 && u < 0x530));
    }

private:
    // An ASCII character that is a cluster alone: nothing combines with a
    // character below U+0300.
    static bool IsLoneAscii(QStringView text, qsizetype pos)
    {
        return text[pos].unicode() < 0x80 && (pos + 1 == text.size() || text[pos + 1].unicode() < 0x300);
    }
    qreal TabAdvance(qreal x) const;
    TCluster SlowCluster(QStringView text, qsizetype pos, qreal x) const;
    static qsizetype SlowClusterEnd(QStringView text, qsizetype pos);
    qreal Measure(QStringView cluster) const;

    QFont FFont;
    QFontMetricsF FMetrics;
    std::array<qreal, 128> FAscii{};
    qreal FTabStop = 1;
    qreal FMaxAscii = 1;
    qreal FAsciiCell = 0;
    // Advances of single BMP characters met so far (negative: not measured
    // yet), made on the first one past ASCII; the rest by their text.
    mutable std::unique_ptr<qreal[]> FBmp;
    mutable QHash<QString, qreal> FOthers;
};
