#include "source/source_memo.h"

#include "rtl/lines.h"
#include "rtl/owned_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>
#include <algorithm>
#include <vector>

namespace {
constexpr int kMargin = 4;

int ClampToInt(qsizetype v) { return int(std::clamp<qsizetype>(v, 0, std::numeric_limits<int>::max())); }
} // namespace

TSourceMemo::TSourceMemo(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    TakeFont();
    Relayout(true);
}

void TSourceMemo::SetLines(const TStatementLines &lines)
{
    // The rows and the new list before the new text: no list outlives its text.
    FRows.Clear();
    FLines = lines.Lines();
    FShown = lines;
    FAnchor = FCursor = TPos();
    FRowsStale = true;
    FKeep = TPos();
    Relayout(true);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

QString TSourceMemo::toPlainText() const
{
    // Built from views, so the text owns its characters even when it is one
    // whole line.
    qsizetype size = FLines.isEmpty() ? 0 : FLines.size() - 1;
    for (const QString &line : FLines) size += line.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        if (i > 0) text += u'\n';
        text += Line(i);
    }
    return text;
}

void TSourceMemo::setPlainText(const QString &text) { SetLines(rtl::SplitLines(text)); }

void TSourceMemo::setLineWrapMode(QPlainTextEdit::LineWrapMode mode)
{
    if (mode == FWrapMode) return;
    FWrapMode = mode;
    Relayout();
    viewport()->update();
}

const TSourceRows &TSourceMemo::Rows()
{
    EnsureRows();
    return FRows;
}

TSourceRows::TPlace TSourceMemo::TopPlace()
{
    EnsureRows();
    return FRows.Locate(verticalScrollBar()->value());
}

void TSourceMemo::ScrollToLine(qsizetype line)
{
    EnsureRows();
    verticalScrollBar()->setValue(ClampToInt(FRows.FirstRowOf(line)));
}

qreal TSourceMemo::WrapWidth() const { return qMax<qreal>(1, viewport()->width() - 2 * kMargin); }

int TSourceMemo::VisibleColumns() const { return qMax(1, int(WrapWidth() / FAdvances.MaxAsciiAdvance())); }

int TSourceMemo::VisibleRows() const { return qMax(1, viewport()->height() / FLineHeight); }

void TSourceMemo::TakeFont()
{
    FAdvances = TTextAdvances(font(), viewport());
    FLineHeight = qMax(1, qCeil(FAdvances.LineSpacing()));
}

void TSourceMemo::Relayout(bool rebuild)
{
    const bool wraps = FWrapMode == QPlainTextEdit::WidgetWidth;
    if (!FRowsStale && (rebuild || wraps != FRows.Wraps() || (wraps && !FRows.SameRowsAt(WrapWidth())))) {
        FKeep = TopPos();
        FRowsStale = true;
    }
    // Hidden (a Source tab not chosen) the view has no width of its own yet:
    // the rows wait until it is shown or asked for.
    if (!FRowsStale) UpdateScrollBars();
    else if (isVisible()) EnsureRows();
}

void TSourceMemo::EnsureRows()
{
    if (!FRowsStale) return;
    FRowsStale = false;
    if (FWrapMode == QPlainTextEdit::WidgetWidth) FRows.Build(FLines, FAdvances, WrapWidth());
    else FRows.Build(FLines);
    UpdateScrollBars();
    // The row with the character that was first on screen goes on top (as
    // near as the scroll range lets it), not only its line: one line may be
    // the whole file.
    verticalScrollBar()->setValue(ClampToInt(FRows.RowOf(FKeep.Line, FKeep.Column)));
}

TSourceMemo::TPos TSourceMemo::TopPos() const
{
    if (FLines.isEmpty()) return {};
    const TSourceRows::TPlace place = FRows.Locate(verticalScrollBar()->value());
    return {place.Line, place.Start};
}

void TSourceMemo::UpdateScrollBars()
{
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, ClampToInt(FRows.RowCount() - VisibleRows()));
    v->setPageStep(VisibleRows());
    v->setSingleStep(1);
    // Horizontal scrolling counts characters, so a very long line still fits
    // the scroll bar's range and no line is measured whole.
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, FRows.Wraps() ? 0 : ClampToInt(FRows.LongestLine() - VisibleColumns() + 1));
    h->setPageStep(VisibleColumns());
    h->setSingleStep(1);
}

void TSourceMemo::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void TSourceMemo::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    EnsureRows();
}

void TSourceMemo::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        TakeFont();
        Relayout(true);
        viewport()->update();
    }
}

TSourceMemo::TSpan TSourceMemo::SpanOf(qsizetype row) const
{
    const TSourceRows::TPlace place = FRows.Locate(row);
    TSpan span{place.Line, place.Start, place.End, kMargin};
    if (FRows.Wraps() || FLines.isEmpty()) return span;
    // Unwrapped, a row shows its line from the scrolled-to character for as
    // far as the view is wide.
    const QStringView line = Line(place.Line);
    qsizetype pos = qMin<qsizetype>(horizontalScrollBar()->value(), line.size());
    if (pos > 0 && pos < line.size() && line[pos].isLowSurrogate() && line[pos - 1].isHighSurrogate()) ++pos;
    span.Start = pos;
    const qreal width = viewport()->width();
    for (qreal x = 0; pos < line.size() && x < width;) {
        const TTextAdvances::TCluster cluster = FAdvances.Cluster(line, pos, x);
        x += cluster.Advance;
        pos = cluster.End;
    }
    span.End = pos;
    return span;
}

void TSourceMemo::DrawRow(QPainter &painter, qsizetype row, int y) const
{
    const TSpan span = SpanOf(row);
    const QStringView text = Line(span.Line);

    // The selected characters of this row; a selection that goes on past the
    // line's end also covers a blank's room for the line break.
    const TPos from = qMin(FAnchor, FCursor);
    const TPos to = qMax(FAnchor, FCursor);
    qsizetype selStart = span.End, selEnd = span.End;
    bool breakSelected = false;
    if (from != to && span.Line >= from.Line && span.Line <= to.Line) {
        selStart = span.Line == from.Line ? from.Column : 0;
        selEnd = span.Line == to.Line ? to.Column : text.size();
        breakSelected = span.Line < to.Line && span.End == text.size();
    }

    // Pieces to draw, each at the place it was measured at: runs of
    // characters a run draws as wide as they measure one by one, any other
    // cluster alone; control characters are only room.
    struct TPiece {
        qsizetype Start;
        qsizetype End;
        qreal X;
        bool Selected;
        bool Run;
    };
    std::vector<TPiece> pieces;
    qreal x = 0;
    qreal selLeft = -1, selRight = -1;
    for (qsizetype pos = span.Start; pos < span.End;) {
        if (selLeft < 0 && pos >= selStart) selLeft = x;
        if (selRight < 0 && pos >= selEnd) selRight = x;
        const TTextAdvances::TCluster cluster = FAdvances.Cluster(text, pos, x);
        if (!TTextAdvances::IsControl(text[pos].unicode())) {
            const bool selected = pos >= selStart && pos < selEnd;
            const bool run = TTextAdvances::JoinsRuns(text, pos, cluster.End);
            TPiece *last = pieces.empty() ? nullptr : &pieces.back();
            if (run && last && last->Run && last->End == pos && last->Selected == selected)
                last->End = cluster.End;
            else
                pieces.push_back({pos, cluster.End, x, selected, run});
        }
        x += cluster.Advance;
        pos = cluster.End;
    }
    if (selLeft < 0) selLeft = x;
    if (selRight < 0) selRight = x;

    // The selection first, so the text is drawn over it, never under.
    if (selRight > selLeft || breakSelected) {
        const qreal right = selRight + (breakSelected ? FAdvances.BlankAdvance() : 0);
        painter.fillRect(QRectF(span.Left + selLeft, y, right - selLeft, FLineHeight), palette().highlight());
    }
    const qreal baseline = y + FAdvances.Ascent();
    const QColor normal = palette().color(QPalette::Text);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    for (const TPiece &piece : pieces) {
        painter.setPen(piece.Selected ? highlighted : normal);
        const QString drawn = text.sliced(piece.Start, piece.End - piece.Start).toString();
        painter.drawText(QPointF(span.Left + piece.X, baseline), drawn);
    }
}

void TSourceMemo::paintEvent(QPaintEvent *)
{
    EnsureRows();
    QPainter painter(viewport());
    painter.setFont(FAdvances.Font());
    const qsizetype top = verticalScrollBar()->value();
    const qsizetype rows = FRows.RowCount();
    for (int r = 0, y = 0; r <= VisibleRows() && top + r < rows; ++r, y += FLineHeight) DrawRow(painter, top + r, y);
}

TSourceMemo::TPos TSourceMemo::EndOfText() const
{
    if (FLines.isEmpty()) return {};
    return {FLines.size() - 1, FLines.last().size()};
}

TSourceMemo::TPos TSourceMemo::PosAt(const QPoint &point) const
{
    if (FLines.isEmpty()) return {};
    const qsizetype row = verticalScrollBar()->value() + qMax(0, point.y()) / FLineHeight;
    if (row >= FRows.RowCount()) return EndOfText();
    // The boundary between clusters nearest to the point.
    const TSpan span = SpanOf(row);
    const QStringView text = Line(span.Line);
    const qreal target = point.x() - span.Left;
    qsizetype pos = span.Start;
    for (qreal x = 0; pos < span.End;) {
        const TTextAdvances::TCluster cluster = FAdvances.Cluster(text, pos, x);
        if (target < x + cluster.Advance / 2) break;
        x += cluster.Advance;
        pos = cluster.End;
    }
    return {span.Line, pos};
}

QString TSourceMemo::selectedText() const
{
    const TPos from = qMin(FAnchor, FCursor);
    const TPos to = qMax(FAnchor, FCursor);
    if (from == to || FLines.isEmpty()) return QString();
    // Copied out of the views: the text may outlive the lines (the clipboard
    // keeps it after the next file is loaded).
    if (from.Line == to.Line) return Line(from.Line).sliced(from.Column, to.Column - from.Column).toString();
    QString text = Line(from.Line).sliced(from.Column).toString();
    for (qsizetype i = from.Line + 1; i < to.Line; ++i) {
        text += u'\n';
        text += Line(i);
    }
    text += u'\n';
    text += Line(to.Line).first(to.Column);
    return text;
}

void TSourceMemo::selectAll()
{
    FAnchor = TPos();
    FCursor = EndOfText();
    viewport()->update();
}

void TSourceMemo::copy() const
{
    const QString text = rtl::OwnedText(selectedText());
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void TSourceMemo::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        verticalScrollBar()->setValue(0);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TSourceMemo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    EnsureRows();
    FCursor = PosAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier)) FAnchor = FCursor;
    viewport()->update();
}

void TSourceMemo::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    EnsureRows();
    const QPoint point = event->position().toPoint();
    // Dragging past the top or bottom edge scrolls a row per move.
    if (point.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() >= viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    FCursor = PosAt(point);
    viewport()->update();
}

void TSourceMemo::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || FLines.isEmpty()) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    EnsureRows();
    const TPos at = PosAt(event->position().toPoint());
    FAnchor = {at.Line, 0};
    FCursor = {at.Line, Line(at.Line).size()};
    viewport()->update();
}

void TSourceMemo::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copyAction = menu.addAction(QStringLiteral("Copy"), this, [this] { copy(); });
    copyAction->setEnabled(FAnchor != FCursor);
    menu.addAction(QStringLiteral("Select All"), this, [this] { selectAll(); });
    menu.exec(event->globalPos());
}
