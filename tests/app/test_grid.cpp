// The transaction grid: its columns (captions, widths, alignments, position
// bytes) and the text of its cells under "." and "," decimal separators.
#include "loading_fixture.h"
#include "window_wait.h"

#include "columns/column_index.h"
#include "grid/cell_values.h"
#include "model/account.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPaintEngine>
#include <QToolTip>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {
// A paint device that keeps the text drawn on it, each piece with the x of
// its start: what a widget rendered onto it paints, glyph for glyph.
class TextRecorder : public QPaintDevice, public QPaintEngine {
public:
    // One drawn text item: X is where it starts after the painter's transform is applied, Width is
    // its advance measured in its own font, and PointSize is that font's size.
    struct Piece {
        double X;
        double Width;
        QString Text;
        double PointSize;
    };
    // The recorder is both the device and its engine, and AllFeatures declares every feature
    // supported so QPainter passes drawing calls to the overrides below. FSize answers the width
    // and height metrics.
    explicit TextRecorder(QSize size) : QPaintEngine(QPaintEngine::AllFeatures), FSize(size) {}
    QList<Piece> Pieces;

    // The pieces starting within [left, right), joined in order of their x.
    QString TextBetween(int left, int right) const
    {
        // Pieces are chosen by where they start, so a piece that starts inside but runs past right
        // still counts. Sorting by x joins them left to right whatever order they were painted in:
        // "osit" at x 30 and "Dep" at x 10 give "Deposit".
        QList<Piece> inside;
        for (const Piece &p : Pieces)
            if (p.X >= left && p.X < right) inside << p;
        std::sort(inside.begin(), inside.end(), [](const Piece &a, const Piece &b) { return a.X < b.X; });
        QString text;
        for (const Piece &p : inside) text += p.Text;
        return text;
    }
    // The smallest font size of the pieces starting within [left, right).
    double SmallestSize(int left, int right) const
    {
        // Zero means nothing has been found yet, and it is also the result when no piece starts in
        // the range. For pieces at 9 and 7.5 points the result is 7.5.
        double size = 0;
        for (const Piece &p : Pieces)
            if (p.X >= left && p.X < right && (size == 0 || p.PointSize < size)) size = p.PointSize;
        return size;
    }
    // Where the last piece starting within [left, right) ends.
    double EndX(int left, int right) const
    {
        // The result starts at left, so a range with no pieces gives left itself, which passes any
        // check of the form end <= right.
        double end = left;
        for (const Piece &p : Pieces)
            if (p.X >= left && p.X < right) end = std::max(end, p.X + p.Width);
        return end;
    }

    // QPainter asks the device for its engine through a const method, so the recorder hands out
    // itself with const_cast.
    QPaintEngine *paintEngine() const override { return const_cast<TextRecorder *>(this); }
    // Returning true lets the painter start and finish on this device; there is nothing to set up
    // or flush.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // State changes are not tracked, because drawTextItem reads the painter's current transform
    // when each piece is drawn.
    void updateState(const QPaintEngineState &) override {}
    // Pixmaps and paths are dropped, since only text is recorded.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    // The grid's lines; Qt's own fallbacks of the two forms call each other.
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    // The x is mapped through the painter's transform, so a cell painted in a translated frame is
    // recorded in the coordinates of the rendered widget. The width is measured with QFontMetricsF
    // on the item's own font, so a shrunk font gives a shorter width for EndX.
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const double width = QFontMetricsF(item.font()).horizontalAdvance(item.text());
        Pieces << Piece{painter()->transform().map(p).x(), width, item.text(), item.font().pointSizeF()};
    }
    // User marks this as a custom engine rather than one of Qt's built-in types.
    Type type() const override { return QPaintEngine::User; }

protected:
    // A fixed 96 dpi and a pixel ratio of 1 keep the recorded positions in the widget's logical
    // pixels, the same units that columnViewportPosition and sectionViewportPosition return. Every
    // metric not listed answers 0.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return FSize.width();
        case PdmHeight: return FSize.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // The scaled ratio is the ratio times devicePixelRatioFScale, so a ratio of 1 returns the
        // scale itself.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        default: return 0;
        }
    }

private:
    // The size the recorder reports as its width and height.
    QSize FSize;
};

using Setup = std::function<void(TParsedTransaction &)>;

// The transactions the value table is read on, by name.
Setup Shape(const QString &name)
{
    // Each shape is a set of setters applied to a fresh transaction. An unknown name, such as the
    // "empty" used by values_data, falls through to the no-op at the end and leaves every field
    // unset.
    if (name == u"money in") return [](TParsedTransaction &t) { t.SetAmountIn(12.5); };
    if (name == u"money out") return [](TParsedTransaction &t) { t.SetAmountOut(12.5); };
    // Ten shares at 25.5 make the 255 paid out, and the commission is stored on its own.
    if (name == u"investment") return [](TParsedTransaction &t) {
        t.SetAmountOut(255);
        t.SetQuantity(10);
        t.SetPrice(25.5);
        t.SetCommission(4.95);
        t.SetInvestmentAction(QStringLiteral("BUYSTOCK"));
        t.SetSecurityName(QStringLiteral("Acme Corp"));
    };
    // No price is stored, so the Price cell must come from amount over quantity: 10 / 3 gives
    // 3.3333 to four places.
    if (name == u"derived price") return [](TParsedTransaction &t) {
        t.SetAmountIn(10);
        t.SetQuantity(3);
    };
    // The extra 13/24 is 13:00 on the day, which the Date cell must drop. 1899-12-29 is the day
    // before the 1899-12-30 named in the values rows, and year 1 is the earliest date shown.
    if (name == u"dates") return [](TParsedTransaction &t) {
        t.SetDate(rtl::EncodeDate(2024, 3, 5) + 13.0 / 24);
        t.SetInitiatedDate(rtl::EncodeDate(2024, 3, 1));
        t.SetSettleDate(rtl::EncodeDate(1899, 12, 29));
        t.SetTradeDate(rtl::EncodeDate(1, 1, 1));
    };
    // As a count of days, 1e9 lies far past year 9999, so the Date cell must be empty.
    if (name == u"date out of range") return [](TParsedTransaction &t) { t.SetDate(1e9); };
    // 1e12 has thirteen digits before the point and is shown as 1000000000000.00.
    if (name == u"thirteen digits in") return [](TParsedTransaction &t) { t.SetAmountIn(1e12); };
    // 3e24 has twenty-five digits. The long payee gives the row whose text is still cut with an
    // ellipsis.
    if (name == u"twenty-five digits out") return [](TParsedTransaction &t) {
        t.SetAmountOut(3e24);
        t.SetPayee(QStringLiteral("A payee far too long for the width of its column"));
    };
    if (name == u"two splits") return [](TParsedTransaction &t) {
        // The parts are listed in the account, which releases them.
        t.AssignAccount(QStringLiteral("Checking"), QStringLiteral("splits.qif"));
        // The part of -7.5 falls below -5 and gets "Food", and the part of -2.5 gets "Tips". They
        // fill Split 1 and 2 and leave Split 3 and 4 empty.
        for (double amount : {-7.5, -2.5}) {
            // Each part is built on t.Account(), which exists only after the AssignAccount call
            // above.
            auto *part = new TParsedTransaction(t.Account());
            part->SetSplitPart(true);
            part->SetSplitAmount(amount);
            part->SetRawCategory(amount < -5 ? QStringLiteral("Food") : QStringLiteral("Tips"));
            t.AddSplitTransaction(part);
        }
    };
    // The balance of -1234.565 is the half case that the values rows expect to be shown as
    // -1234.57.
    if (name == u"texts") return [](TParsedTransaction &t) {
        t.SetRow(42);
        t.SetPayee(QStringLiteral("Corner Bakery"));
        t.SetMemo(QStringLiteral("bread"));
        t.SetRawCategory(QStringLiteral("Groceries"));
        t.SetRawClass(QStringLiteral("Home"));
        t.SetCheckNum(QStringLiteral("101"));
        t.SetAddress(QStringLiteral("12 Main St"));
        t.SetCleared(QStringLiteral("X"));
        t.SetReimbursed(QStringLiteral("R"));
        t.SetTransType(QStringLiteral("DEBIT"));
        t.SetReference(QStringLiteral("FIT-7"));
        t.SetSecurityID(QStringLiteral("123456789"));
        t.SetTicker(QStringLiteral("ACME"));
        t.SetBalance(-1234.565);
    };
    // Any other name gives a transaction with nothing set.
    return [](TParsedTransaction &) {};
}
} // namespace

// Each slot builds its own WindowUnderTest. Data-driven slots run once for each row added by their
// _data twin.
class TestGrid : public QObject {
    Q_OBJECT
private slots:
    // column is the model index, width is in pixels, and trailing says whether cell text sits at
    // the trailing edge rather than the leading edge.
    void columns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("trailing");
        QTest::newRow("Row # first") << 0 << "Row #" << 65 << true;
        QTest::newRow("Date") << 1 << "Date" << 91 << false;
        QTest::newRow("Deposit carries Amount over") << 3 << "Deposit" << 91 << true;
        QTest::newRow("Withdrawal carries Amount over") << 4 << "Withdrawal" << 91 << true;
        QTest::newRow("Payee") << 5 << "Payee" << 143 << false;
        QTest::newRow("Class carries Category over") << 8 << "Class" << 78 << false;
        QTest::newRow("Address after Currency") << 11 << "Address" << 130 << false;
        QTest::newRow("Quantity of Shares") << 19 << "Quantity of Shares" << 130 << true;
        QTest::newRow("Unique Trans. ID after Account Name") << 23 << "Unique Trans. ID" << 104 << false;
        QTest::newRow("Balance") << 27 << "Balance" << 104 << true;
        QTest::newRow("Trade Date") << 30 << "Trade Date" << 78 << false;
        QTest::newRow("Split Category 1 carries Split 1 over") << 32 << "Split Category 1" << 130 << true;
        QTest::newRow("Split Category 4 last") << 38 << "Split Category 4" << 130 << true;
    }
    void columns()
    {
        QFETCH(int, column);
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(bool, trailing);
        WindowUnderTest w;
        const QAbstractItemModel *model = w.Window->grTransactions->model();
        // There are 39 columns, indices 0 to 38, so the "Split Category 4 last" row checks the
        // final index.
        QCOMPARE(model->columnCount(), 39);
        QCOMPARE(w.Window->ColumnNames.size(), qsizetype(39));
        // The caption must agree in three places: ColumnNames, the model's header, and
        // TransactionColumnIndex::Of mapping it back to the same index.
        QCOMPARE(w.Window->ColumnNames.at(column), caption);
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), caption);
        QCOMPARE(w.Window->grTransactions->columnWidth(column), width);
        // The result of Of is dereferenced, so every caption in the rows must be one it knows.
        QCOMPARE(int(*TransactionColumnIndex::Of(caption)), column);

        // Alignment is read from a cell, so the grid first needs one row: a blank transaction and
        // a row count of 1.
        w.Window->transactions.emplace_back(new TParsedTransaction());
        w.Window->SetGridRowCount(1);
        const int alignment = model->data(model->index(0, column), Qt::TextAlignmentRole).toInt();
        // Masking to the horizontal bits makes any vertical alignment flag irrelevant.
        QCOMPARE(alignment & Qt::AlignHorizontal_Mask, int(trailing ? Qt::AlignTrailing : Qt::AlignLeading));
    }

    // The captions of the 52-pixel columns do not fit: the header draws
    // each one's start followed by "…" inside its column, and the whole
    // caption is the section's tooltip; a caption that fits is drawn whole.
    void headerCaptionsThatDoNotFitAreCutAtTheirEnd_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("fits");
        QTest::newRow("Investment Action") << "Investment Action" << false;
        QTest::newRow("Security Name") << "Security Name" << false;
        QTest::newRow("DEBIT/CREDIT") << "DEBIT/CREDIT" << false;
        QTest::newRow("Security ID") << "Security ID" << false;
        QTest::newRow("Date fits") << "Date" << true;
        QTest::newRow("Split Category 1 fits") << "Split Category 1" << true;
    }
    void headerCaptionsThatDoNotFitAreCutAtTheirEnd()
    {
        QFETCH(QString, caption);
        QFETCH(bool, fits);
        WindowUnderTest w;
        QHeaderView *header = w.Window->grTransactions->horizontalHeader();
        const int column = int(w.Window->ColumnNames.indexOf(caption));
        const QAbstractItemModel *model = w.Window->grTransactions->model();
        // Every caption is its own tooltip, whether or not it fits.
        QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(), caption);

        // The header alone, wide enough for every column, as the window shows it.
        w.Window->resize(header->length() + 100, 400);
        w.Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.Window.get(), kWindowWaitMs));
        header->resize(header->length(), header->height());
        const int left = header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        // The fits flag is checked against the real font metrics, so a row fails if its caption no
        // longer fits, or starts to fit, in its section.
        QCOMPARE(header->fontMetrics().horizontalAdvance(caption) < width, fits);
        TextRecorder drawn(header->size());
        header->render(&drawn);
        // Text is gathered by where each piece starts, between this section's left edge and the
        // next section's.
        const QString text = drawn.TextBetween(left, left + width);
        if (fits) {
            QCOMPARE(text, caption);
        } else {
            // At least three characters means at least two characters of the caption before the
            // "…".
            QVERIFY2(text.size() >= 3, qPrintable(text));
            QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(text));
            // Dropping the ellipsis must leave a prefix of the caption, such as "Invest" for
            // "Investment Action".
            const QString start = text.chopped(1);
            QVERIFY2(caption.startsWith(start), qPrintable(text));
            // The drawn text starts in its column and ends before the next.
            QVERIFY2(drawn.EndX(left, left + width) <= left + width, qPrintable(QString::number(drawn.EndX(left, left + width))));
        }
        // Pointing at the caption shows it whole.
        const QPoint at(left + width / 2, header->height() / 2);
        // A ToolTip help event with local and global positions is sent to the viewport, as a
        // hovering pointer would produce. The tooltip text is then polled for up to kWindowWaitMs.
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &help);
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), caption, kWindowWaitMs);
        // Hiding the tooltip and the window keeps the next row from starting with a tooltip still
        // showing.
        QToolTip::hideText();
        w.Window->hide();
    }

    void values_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // Each row inside the loop is added twice, once per separator. Every "." in the expected
        // text becomes that separator, so "12.50" also runs as "12,50", and dates, which hold no
        // ".", are the same in both.
        for (QChar d : {QChar(u'.'), QChar(u',')}) {
            const auto row = [d](const char *name, const char *shape, const char *caption, QString text) {
                text.replace(u'.', d);
                // The separator is part of the row name, which keeps the names of the two copies
                // distinct.
                QTest::addRow("%s, decimal %c", name, char(d.unicode()))
                    << d << QString::fromUtf8(shape) << QString::fromUtf8(caption) << text;
            };
            row("money in: Amount", "money in", "Amount", "12.50");
            row("money in: Deposit", "money in", "Deposit", "12.50");
            row("money in: no Withdrawal", "money in", "Withdrawal", "");
            row("money out: negative Amount", "money out", "Amount", "-12.50");
            row("money out: no Deposit", "money out", "Deposit", "");
            row("money out: Withdrawal", "money out", "Withdrawal", "12.50");
            // With no money the Amount cell still shows 0.00, while Deposit and Withdrawal stay
            // empty.
            row("no money: Amount", "empty", "Amount", "0.00");
            row("no money: no Deposit", "empty", "Deposit", "");
            row("no money: no Withdrawal", "empty", "Withdrawal", "");
            // Prices, quantities and commissions are shown to four places even when they are zero.
            row("zero price", "empty", "Price", "0.0000");
            row("zero quantity", "empty", "Quantity of Shares", "0.0000");
            row("zero commission", "empty", "Commission", "0.0000");
            row("stored price", "investment", "Price", "25.5000");
            row("quantity", "investment", "Quantity of Shares", "10.0000");
            row("commission", "investment", "Commission", "4.9500");
            row("price derived from amount", "derived price", "Price", "3.3333");
            row("balance rounds half away", "texts", "Balance", "-1234.57");
            row("date without its time", "dates", "Date", "2024-03-05");
            row("initiated date", "dates", "Initiated", "2024-03-01");
            row("date before 1899-12-30", "dates", "Settle Date", "1899-12-29");
            row("first day of year 1", "dates", "Trade Date", "0001-01-01");
            row("unset date is empty", "empty", "Date", "");
            row("unset settle date is empty", "empty", "Settle Date", "");
            row("unset trade date is empty", "empty", "Trade Date", "");
            row("date past year 9999 is empty", "date out of range", "Date", "");
            row("thirteen digits: whole Amount", "thirteen digits in", "Amount", "1000000000000.00");
            row("twenty-five digits: whole Withdrawal", "twenty-five digits out", "Withdrawal",
                "3000000000000000000000000.00");
            row("split 1", "two splits", "Split 1", "-7.50");
            row("split category 1", "two splits", "Split Category 1", "Food");
            row("split 2", "two splits", "Split 2", "-2.50");
            row("split category 2", "two splits", "Split Category 2", "Tips");
            // A missing split amount shows 0.00, but a missing split category is empty.
            row("missing split 3", "two splits", "Split 3", "0.00");
            row("missing split category 3", "two splits", "Split Category 3", "");
            row("missing split 4", "two splits", "Split 4", "0.00");
            row("no parts: split 1", "empty", "Split 1", "0.00");
        }
        // These rows hold no decimal, so they run only with ".".
        const auto text = [](const char *name, const char *caption, const char *value) {
            QTest::newRow(name) << QChar(u'.') << "texts" << QString::fromUtf8(caption) << QString::fromUtf8(value);
        };
        text("row number", "Row #", "42");
        text("payee", "Payee", "Corner Bakery");
        text("memo", "Memo", "bread");
        text("category", "Category", "Groceries");
        text("class", "Class", "Home");
        text("check number", "Check #", "101");
        text("address", "Address", "12 Main St");
        text("cleared", "Cleared", "X");
        text("reimburse", "Reimburse", "R");
        text("debit or credit", "DEBIT/CREDIT", "DEBIT");
        text("reference", "Unique Trans. ID", "FIT-7");
        text("security id", "Security ID", "123456789");
        text("ticker", "Ticker", "ACME");
        // A transaction built with no account leaves every account column empty.
        text("no account: name", "Account Name", "");
        text("no account: number", "Account #", "");
        text("no account: type", "Account Type", "");
        text("no account: bank", "Bank ID", "");
        text("no account: currency", "Currency", "");
        QTest::newRow("investment action") << QChar(u'.') << "investment" << "Investment Action" << "BUYSTOCK";
        QTest::newRow("security name") << QChar(u'.') << "investment" << "Security Name" << "Acme Corp";
    }
    void values()
    {
        QFETCH(QChar, decimal);
        QFETCH(QString, shape);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // The window is built with the row's separator, and the transaction joins the list before
        // it is shaped and before the row count is set, so the cell is read from its final state.
        WindowUnderTest w(decimal);
        auto *t = new TParsedTransaction();
        w.Window->transactions.emplace_back(t);
        Shape(shape)(*t);
        w.Window->SetGridRowCount(1);
        QCOMPARE(w.Cell(0, caption), text);
    }

    // A number or date wider than its cell is drawn whole in a smaller size,
    // or as fill marks; never as its first digits with "…", which read as
    // another number. Texts still end in "…". Pointing at a cell that does
    // not fit shows its whole value.
    void valuesTooWideForTheirCell_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("caption");
        // The transaction's balance is set to minus its amount below, so the Balance rows show the
        // same number of digits.
        QTest::addColumn<QString>("drawn"); // "=" the whole text, "<" the whole text smaller, else as given
        QTest::newRow("money that fits") << "money in" << "Amount" << "=";
        QTest::newRow("thirteen digits drawn smaller") << "thirteen digits in" << "Amount" << "<";
        QTest::newRow("thirteen digits drawn smaller as deposit") << "thirteen digits in" << "Deposit" << "<";
        QTest::newRow("twenty-five digits as fill marks") << "twenty-five digits out" << "Withdrawal" << "###";
        QTest::newRow("twenty-five digits as fill marks in the balance")
            << "twenty-five digits out" << "Balance" << "###";
        QTest::newRow("long payee still cut at its end") << "twenty-five digits out" << "Payee" << "…";
    }
    void valuesTooWideForTheirCell()
    {
        QFETCH(QString, shape);
        QFETCH(QString, caption);
        QFETCH(QString, drawn);
        WindowUnderTest w;
        auto *t = new TParsedTransaction();
        w.Window->transactions.emplace_back(t);
        Shape(shape)(*t);
        // Amount is money in minus money out, so the twenty-five-digit withdrawal gives -3e24 and
        // the balance becomes +3e24.
        t->SetBalance(-t->Amount());
        w.Window->SetGridRowCount(1);
        QTableView *view = w.Window->grTransactions;
        w.Window->resize(view->horizontalHeader()->length() + 100, 400);
        w.Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.Window.get(), kWindowWaitMs));
        // The view is 10 pixels wider than all its columns, so no horizontal scrolling shifts the
        // column positions.
        view->resize(view->horizontalHeader()->length() + 10, view->height());

        const int column = int(w.Window->ColumnNames.indexOf(caption));
        const QString whole = w.Cell(0, caption);
        const int left = view->columnViewportPosition(column);
        const int width = view->columnWidth(column);
        // Only the viewport is rendered, at the viewport's size, so recorded x values use the same
        // origin as columnViewportPosition.
        TextRecorder recorder(view->viewport()->size());
        view->viewport()->render(&recorder);
        const QString text = recorder.TextBetween(left, left + width);
        // The view's own font size is the yardstick for whether a value was drawn smaller.
        const double ownSize = view->font().pointSizeF();
        if (drawn == u"=") {
            QCOMPARE(text, whole);
            QCOMPARE(recorder.SmallestSize(left, left + width), ownSize);
        } else if (drawn == u"<") {
            QCOMPARE(text, whole);
            const double size = recorder.SmallestSize(left, left + width);
            // A shrunk value must be smaller than the view's font but no smaller than 60 percent
            // of it, less 0.25 points of slack. With a 9-point font the allowed range is 5.15 up
            // to, but not including, 9.
            QVERIFY2(size < ownSize && size >= 0.6 * ownSize - 0.25, qPrintable(QString::number(size)));
        } else if (drawn == u"…") {
            // A cut text must end in "…", and what comes before it must be the start of the whole
            // value.
            QVERIFY2(text.endsWith(drawn) && whole.startsWith(text.chopped(1)), qPrintable(text));
        } else {
            QCOMPARE(text, drawn);
        }
        // Every value that is not cut must end inside its column. A cut text is checked only by
        // its prefix.
        if (drawn != u"…")
            QVERIFY2(recorder.EndX(left, left + width) <= left + width, qPrintable(text));

        // The whole value as a tooltip where it does not fit at its own size.
        QToolTip::hideText();
        // The help event points at the middle of the cell in row 0.
        const QPoint at(left + width / 2, view->rowViewportPosition(0) + view->rowHeight(0) / 2);
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        // The tooltip is checked only for values drawn smaller or as fill marks. The other rows
        // send the event but make no claim about a tooltip.
        if (drawn == u"<" || drawn == u"###") QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), whole, kWindowWaitMs);
        QToolTip::hideText();
        w.Window->hide();
    }

    // A value holding a control character or a line or paragraph separator
    // (none comes from the readers, but the grid does not rely on it) is
    // drawn with a blank in its place: no box, no tab stop, no text hidden
    // behind a line break.
    void unprintableCharactersDrawnAsBlanks_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tab") << "Corner\tBakery" << "Corner Bakery";
        QTest::newRow("line separator") << u"Ref\u2028123"_qs << "Ref 123";
        QTest::newRow("paragraph separator") << u"Para\u2029graph"_qs << "Para graph";
        QTest::newRow("line feed and carriage return") << "One\nTwo\rThree" << "One Two Three";
        // Each of the three next-line characters becomes its own blank, which gives three spaces.
        QTest::newRow("run of C1 next lines") << u"Run\u0085\u0085\u0085of"_qs << "Run   of";
        QTest::newRow("escape") << u"Escape\u001BHere"_qs << "Escape Here";
        QTest::newRow("DEL and C1 controls") << u"a\u007Fb\u0080c\u009Fd"_qs << "a b c d";
        // The no-break space and the ideographic space are spaces rather than controls, and they
        // are shown unchanged.
        QTest::newRow("other spaces stay") << u"a\u00A0b\u3000c"_qs << u"a\u00A0b\u3000c"_qs;
    }
    void unprintableCharactersDrawnAsBlanks()
    {
        QFETCH(QString, payee);
        QFETCH(QString, shown);
        WindowUnderTest w;
        auto *t = new TParsedTransaction();
        t->SetPayee(payee);
        w.Window->transactions.emplace_back(t);
        w.Window->SetGridRowCount(1);
        // The cell shows the blanked form, while the transaction keeps the original characters.
        QCOMPARE(w.Cell(0, QStringLiteral("Payee")), shown);
        QCOMPARE(t->Payee(), payee); // only the drawing changes

        QTableView *view = w.Window->grTransactions;
        w.Window->resize(view->horizontalHeader()->length() + 100, 400);
        w.Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.Window.get(), kWindowWaitMs));
        const int column = int(w.Window->ColumnNames.indexOf(QStringLiteral("Payee")));
        const int left = view->columnViewportPosition(column);
        TextRecorder recorder(view->viewport()->size());
        view->viewport()->render(&recorder);
        // The rendered Payee column must hold the same blanked text as the cell value, so the
        // drawing agrees with the model.
        QCOMPARE(recorder.TextBetween(left, left + view->columnWidth(column)), shown);
        w.Window->hide();
    }

    void accountValues()
    {
        WindowUnderTest w;
        // The transaction lives on the stack and is never added to the grid. Its values are read
        // straight through GetTransactionValue by column index.
        TParsedTransaction t(QStringLiteral("Checking"), QStringLiteral("statement.qif"));
        TParsedAccount *a = t.Account();
        QVERIFY(a);
        a->SetAccountName(QStringLiteral("Checking"));
        a->SetAccountID(QStringLiteral("000123"));
        a->SetBankID(QStringLiteral("021000021"));
        a->SetAccountRawType(QStringLiteral("CHECKING"));
        a->SetCurrency(QStringLiteral("USD"));
        QStringList got;
        for (const char *caption : {"Account Name", "Account #", "Account Type", "Bank ID", "Currency"})
            got << w.Window->GetTransactionValue(int(w.Window->ColumnNames.indexOf(QString::fromUtf8(caption))), t);
        // The expected order follows the captions in the loop, so the bank ID comes fourth and the
        // type third.
        QCOMPARE(got, (QStringList{"Checking", "000123", "CHECKING", "021000021", "USD"}));
    }

    // The view may ask for rows and columns the list does not have.
    void cellsOutsideTheListAreEmpty_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("row past the end") << 0 << 2;
        QTest::newRow("row far past the end") << 5 << 1000;
        QTest::newRow("negative row") << 0 << -1;
        // 39 is one past the last index, 38.
        QTest::newRow("column past the end") << 39 << 0;
        QTest::newRow("negative column") << -1 << 0;
        QTest::newRow("the no-column mark") << int(TransactionColumnIndex::NoColumn) << 0;
    }
    void cellsOutsideTheListAreEmpty()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        WindowUnderTest w;
        // Two transactions with Row # 1 and 2 are enough for rows 2 and beyond to fall outside the
        // list. No row count is set, because the value is read from the list directly.
        for (int i = 0; i < 2; ++i) {
            auto *t = new TParsedTransaction();
            t->SetRow(i + 1);
            t->SetPayee(QStringLiteral("P"));
            w.Window->transactions.emplace_back(t);
        }
        // Any position outside the list gives a null QString.
        QCOMPARE(w.Window->grTransactionsGetValue(column, row), QString());
        // Row 1, column 0 is inside the list and reads "2", the Row # of the second transaction,
        // which shows that the lookup itself works.
        QCOMPARE(w.Window->grTransactionsGetValue(0, 1), QStringLiteral("2"));
    }

    // Before any grid set-up every position byte is the no-column mark; the
    // mark itself must not be read as a column number.
    void noColumnMarkMatchesNothing()
    {
        // After ResetAll no column has a position, so even column 0, which would be Row # "7" once
        // mapped, must come back empty.
        TransactionColumnIndex::ResetAll();
        TParsedTransaction t;
        t.SetRow(7);
        QCOMPARE(TransactionColumnValue(TransactionColumnIndex::NoColumn, t), QString());
        QCOMPARE(TransactionColumnValue(0, t), QString());
    }

    // The cell follows a change made after the row count was set, 5 - 7.25 giving -2.25, so the
    // text is worked out each time it is asked for rather than stored when the rows are set.
    void cellsAreFormattedWhenAsked()
    {
        WindowUnderTest w;
        auto *t = new TParsedTransaction();
        t->SetAmountIn(5);
        w.Window->transactions.emplace_back(t);
        w.Window->SetGridRowCount(1);
        QCOMPARE(w.Cell(0, QStringLiteral("Amount")), QStringLiteral("5.00"));
        t->SetAmountOut(7.25);
        QCOMPARE(w.Cell(0, QStringLiteral("Amount")), QStringLiteral("-2.25"));
    }
};

// QTEST_MAIN creates a full QApplication, which the widgets and tooltips here need.
QTEST_MAIN(TestGrid)
#include "test_grid.moc"
