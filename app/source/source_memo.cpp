#include "source/source_memo.h"

#include "rtl/lines.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
constexpr int kMargin = 4;

int ClampToInt(qsizetype v) { return int(std::clamp<qsizetype>(v, 0, std::numeric_limits<int>::max())); }

// Control characters would be drawn as boxes or nothing and shift the
// columns; each one is drawn as a blank instead.
QString Printable(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out)
        if (c.unicode() < 0x20) c = u' ';
    return out;
}
} // namespace

TSourceMemo::TSourceMemo(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    Relayout(true);
}

void TSourceMemo::SetLines(const TStatementLines &lines)
{
    // The new list before the new text: the old list never outlives its text.
    FLines = lines.Lines();
    FShown = lines;
    FLongestLine = 0;
    for (const QString &line : FLines) FLongestLine = qMax(FLongestLine, line.size());
    FAnchor = FCursor = TPos();
    Relayout(true);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

QString TSourceMemo::toPlainText() const { return FLines.join(u'\n'); }

void TSourceMemo::setPlainText(const QString &text) { SetLines(rtl::SplitLines(text)); }

void TSourceMemo::setLineWrapMode(QPlainTextEdit::LineWrapMode mode)
{
    if (mode == FWrapMode) return;
    const qsizetype topLine = TopPlace().Line;
    FWrapMode = mode;
    Relayout(true);
    ScrollToLine(topLine);
    viewport()->update();
}

TSourceRows::TPlace TSourceMemo::TopPlace() const { return FRows.Locate(verticalScrollBar()->value()); }

void TSourceMemo::ScrollToLine(qsizetype line) { verticalScrollBar()->setValue(ClampToInt(FRows.FirstRowOf(line))); }

int TSourceMemo::WrapColumns() const
{
    if (FWrapMode != QPlainTextEdit::WidgetWidth) return 0;
    return qMax(1, (viewport()->width() - 2 * kMargin) / FCharWidth);
}

int TSourceMemo::VisibleRows() const { return qMax(1, viewport()->height() / FLineHeight); }

void TSourceMemo::Relayout(bool rebuild)
{
    const QFontMetrics metrics(font());
    FCharWidth = qMax(1, metrics.horizontalAdvance(QLatin1Char('M')));
    FLineHeight = qMax(1, metrics.lineSpacing());
    const int columns = WrapColumns();
    if (rebuild || columns != FRows.Columns()) FRows.Build(FLines, columns);
    UpdateScrollBars();
}

void TSourceMemo::UpdateScrollBars()
{
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, ClampToInt(FRows.RowCount() - VisibleRows()));
    v->setPageStep(VisibleRows());
    v->setSingleStep(1);
    // Horizontal scrolling counts characters, so a very long line still fits
    // the scroll bar's range.
    QScrollBar *h = horizontalScrollBar();
    const int visibleColumns = qMax(1, (viewport()->width() - 2 * kMargin) / FCharWidth);
    h->setRange(0, FRows.Columns() > 0 ? 0 : ClampToInt(FLongestLine - visibleColumns + 1));
    h->setPageStep(visibleColumns);
    h->setSingleStep(1);
}

void TSourceMemo::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const qsizetype topLine = TopPlace().Line;
    const int before = FRows.Columns();
    Relayout();
    if (FRows.Columns() != before) ScrollToLine(topLine);
}

void TSourceMemo::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Relayout(true);
        viewport()->update();
    }
}

void TSourceMemo::DrawRow(QPainter &painter, qsizetype row, int y) const
{
    const TSourceRows::TPlace place = FRows.Locate(row);
    const QString &line = FLines[place.Line];
    const int columns = FRows.Columns();
    qsizetype start = 0;
    qsizetype count = 0;
    int x = kMargin;
    if (columns > 0) {
        start = place.Part * columns;
        count = qMin<qsizetype>(columns, line.size() - start);
    } else {
        start = horizontalScrollBar()->value();
        count = qMax<qsizetype>(0, qMin<qsizetype>(line.size() - start, viewport()->width() / FCharWidth + 2));
    }
    const qsizetype end = start + qMax<qsizetype>(0, count);

    // The selected columns of this row; a selection that goes on past the
    // line's end also covers one cell for the line break.
    const TPos from = qMin(FAnchor, FCursor);
    const TPos to = qMax(FAnchor, FCursor);
    qsizetype selStart = end, selEnd = end;
    bool breakSelected = false;
    if (from != to && place.Line >= from.Line && place.Line <= to.Line) {
        const qsizetype a = place.Line == from.Line ? from.Column : 0;
        const qsizetype b = place.Line == to.Line ? to.Column : line.size();
        selStart = std::clamp(a, start, end);
        selEnd = std::clamp(b, start, end);
        breakSelected = place.Line < to.Line && end == line.size();
    }

    const int baseline = y + painter.fontMetrics().ascent();
    const auto cellX = [&](qsizetype column) { return x + int(column - start) * FCharWidth; };
    const QStringView text(line);
    if (selEnd > selStart || breakSelected) {
        const int left = cellX(selStart);
        const int right = cellX(selEnd) + (breakSelected ? FCharWidth : 0);
        painter.fillRect(QRect(left, y, right - left, FLineHeight), palette().highlight());
    }
    painter.setPen(palette().color(QPalette::Text));
    if (selStart > start) painter.drawText(cellX(start), baseline, Printable(text.mid(start, selStart - start)));
    if (selEnd > selStart) {
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(cellX(selStart), baseline, Printable(text.mid(selStart, selEnd - selStart)));
        painter.setPen(palette().color(QPalette::Text));
    }
    if (end > selEnd) painter.drawText(cellX(selEnd), baseline, Printable(text.mid(selEnd, end - selEnd)));
}

void TSourceMemo::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(font());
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
    const TSourceRows::TPlace place = FRows.Locate(row);
    const qsizetype length = FLines[place.Line].size();
    const qsizetype cell = qMax(0, point.x() - kMargin + FCharWidth / 2) / FCharWidth;
    const int columns = FRows.Columns();
    qsizetype column = columns > 0 ? place.Part * columns + qMin<qsizetype>(cell, columns)
                                   : horizontalScrollBar()->value() + cell;
    return {place.Line, qMin(column, length)};
}

QString TSourceMemo::selectedText() const
{
    const TPos from = qMin(FAnchor, FCursor);
    const TPos to = qMax(FAnchor, FCursor);
    if (from == to || FLines.isEmpty()) return QString();
    if (from.Line == to.Line) return FLines[from.Line].mid(from.Column, to.Column - from.Column);
    QString text = FLines[from.Line].mid(from.Column);
    for (qsizetype i = from.Line + 1; i < to.Line; ++i) {
        text += u'\n';
        text += FLines[i];
    }
    text += u'\n';
    text += FLines[to.Line].left(to.Column);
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
    const QString text = selectedText();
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
    FCursor = PosAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier)) FAnchor = FCursor;
    viewport()->update();
}

void TSourceMemo::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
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
    const TPos at = PosAt(event->position().toPoint());
    FAnchor = {at.Line, 0};
    FCursor = {at.Line, FLines[at.Line].size()};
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
