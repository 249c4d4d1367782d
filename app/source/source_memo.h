#pragma once
// A read-only memo for the raw lines of a statement file, built for files of
// millions of lines: it keeps the lines it is given (a shared copy of the
// lines and of the text they point into, nothing is copied) and draws only
// the rows on screen, so showing a file costs one pass over its lines
// (TSourceRows) instead of a text document per line. The rows wait until the
// memo is shown: a hidden memo has no width of its own to wrap at.
//
// What it offers: word wrap at the widget's width (on by default) or none
// with a horizontal scroll bar; selection with the mouse (a double click takes
// the line), Select All, Copy (keys and context menu); scrolling by wheel,
// scroll bars and keys (arrows and pages, Ctrl+Home and Ctrl+End).
//
// Text is laid out by the font's own fractional advances (TTextAdvances), so
// every character of a line is shown once across its rows, whatever the font,
// the script or the fallback font that draws a character; word wrap breaks
// rows between words (WrapLine). Text is drawn exactly where it was measured.
// Tabs stop every eight blanks; other control characters show as blanks.
//
// Not supported: editing; shaping across clusters (see TTextAdvances). Without
// wrapping, the horizontal scroll bar counts characters, not pixels.
#include "rtl/statement_lines.h"
#include "source/source_rows.h"
#include "source/text_advances.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QStringList>

class QPainter;

class TSourceMemo : public QAbstractScrollArea {
public:
    explicit TSourceMemo(QWidget *parent = nullptr);

    // Shows the lines, replacing what was shown; the selection is dropped
    // and the view goes back to the first line.
    void SetLines(const TStatementLines &lines);
    void SetLines(const QStringList &lines) { SetLines(TStatementLines(lines)); }
    // Valid while the memo keeps these lines (see TStatementLines): the
    // lines may be views into the shown text and must not be kept.
    const QStringList &Lines() const { return FShown.Lines(); }

    // The memo's text as one string: the lines joined with "\n". It owns its
    // characters (never a view into the lines), as does the selected text,
    // so both may be kept after other lines are shown.
    QString toPlainText() const;
    // Splits the text at CRLF, LF and CR and shows the lines.
    void setPlainText(const QString &text);
    QString selectedText() const;
    void selectAll();
    void copy() const;

    bool isReadOnly() const { return true; }
    // WidgetWidth wraps; every other mode shows lines unwrapped.
    QPlainTextEdit::LineWrapMode lineWrapMode() const { return FWrapMode; }
    void setLineWrapMode(QPlainTextEdit::LineWrapMode mode);

    // The line and part shown in the top row.
    TSourceRows::TPlace TopPlace();
    // The rows of the text at the view's width (laid out now if they were
    // waiting for the memo to be shown).
    const TSourceRows &Rows();
    // The width rows are wrapped at: the view less its margins.
    qreal WrapWidth() const;
    // Scrolls so that the line's first row is on top (or as near as it gets).
    void ScrollToLine(qsizetype line);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // A place in the text: a line and a character position in it (0..length).
    struct TPos {
        qsizetype Line = 0;
        qsizetype Column = 0;
        friend bool operator==(const TPos &, const TPos &) = default;
        friend auto operator<=>(const TPos &, const TPos &) = default;
    };

    // The characters of a row drawn in the view: from Start to End, the
    // first at Left pixels from the view's left edge.
    struct TSpan {
        qsizetype Line = 0;
        qsizetype Start = 0;
        qsizetype End = 0;
        qreal Left = 0;
    };

    // The rows are to be redone when the width or the wrap mode makes other
    // rows (or always, on rebuild: new lines, a new font); at once when the
    // memo is shown, otherwise when it is.
    void Relayout(bool rebuild = false);
    void EnsureRows();
    // Measures in the memo's font from now on.
    void TakeFont();
    void UpdateScrollBars();
    int VisibleRows() const;
    int VisibleColumns() const;
    TSpan SpanOf(qsizetype row) const;
    TPos TopPos() const;
    // A line as a view: what is read from the lines is copied out of them.
    QStringView Line(qsizetype i) const { return FLines[i]; }
    TPos PosAt(const QPoint &point) const;
    TPos EndOfText() const;
    void DrawRow(QPainter &painter, qsizetype row, int y) const;

    TStatementLines FShown; // keeps the text FLines points into
    QStringList FLines;     // FShown's list, shared
    TSourceRows FRows;
    bool FRowsStale = true;
    TPos FKeep; // the first character shown, to stay on top when the rows are redone
    TTextAdvances FAdvances;
    QPlainTextEdit::LineWrapMode FWrapMode = QPlainTextEdit::WidgetWidth;
    int FLineHeight = 16;
    TPos FAnchor;
    TPos FCursor;
};
