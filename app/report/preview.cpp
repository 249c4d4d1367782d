/*
 * Shows a TReport's prepared pages in a QPrintPreviewWidget bound to FPrinter. The widget asks for
 * drawing through paintRequested, and Paint answers by rendering every prepared page. The
 * toolbar's actions print, export, zoom, navigate and change the page setup. Every dialog comes
 * from a TReportUi callback; an empty callback makes its command do nothing. A page setup change
 * alters the template, prepares the report again, reapplies the paper to FPrinter and repaints.
 * The page box and its "of N" label are refreshed after each preview change or page jump.
 */
#include "report/preview.h"

#include "report/error.h"
#include "report/renderer.h"
#include "report/report.h"
#include "ui/save_name.h"
#include "ui/screen_fit.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The window's design size, widened to what its toolbar row asks for (a page
// count of four or more digits needs more room), as much of it as the screen
// leaves room for: a window taller than the screen would hide the page's
// bottom and the end of its scroll bars. The frame is taken to be the owning
// window's.
QSize PreviewWindowSize(const QWidget *parent, int toolbarWidth)
{
    // For example, a toolbar row asking for 1100 px gives 1100×1000; one asking for 700 px keeps
    // 900×1000.
    const QSize design(std::max(900, toolbarWidth), 1000);
    const QWidget *owner = parent ? parent->window() : nullptr;
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the design size is used unfitted.
    if (!screen) return design;
    return FitSizeToArea(design, screen->availableGeometry(), owner ? WindowFrame(*owner) : QMargins());
}
} // namespace

TReportPreview::TReportPreview(TReport &report, TReportUi ui, QWidget *parent)
    : QDialog(parent), FReport(report), FUi(std::move(ui)), FPrinter(QPrinter::HighResolution)
{
    setWindowTitle(tr("Preview"));
    setObjectName(QStringLiteral("fmPreview"));
    // The paper is set before the widget is built on FPrinter, so its first drawing already has
    // the report's page size and orientation.
    ApplyReportPage(FPrinter);

    FView = new QPrintPreviewWidget(&FPrinter, this);
    FView->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // PreviewZoom is a percentage, so 150 gives a factor of 1.5. Zero or a negative value is
    // raised to 1%, which keeps the factor positive.
    FView->setZoomFactor(std::max(report.PreparedPages().PreviewZoom, 1) / 100.0);
    connect(FView, &QPrintPreviewWidget::paintRequested, this, &TReportPreview::Paint);
    connect(FView, &QPrintPreviewWidget::previewChanged, this, &TReportPreview::UpdateNavigation);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(CreateToolbars());
    layout->addWidget(FView, 1);
    // Called here as well, so the page box has its range and value before the window first shows.
    UpdateNavigation();
    // Item 0 is the toolbar row; its width hint can widen the window.
    resize(PreviewWindowSize(parent, layout->itemAt(0)->sizeHint().width()));
}

QBoxLayout *TReportPreview::CreateToolbars()
{
    // A toolbar too narrow for its buttons hides the last ones behind an
    // overflow arrow. Close has a toolbar of its own beside the others, so it
    // stays on the window whatever the page box and the window's width take.
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbPreview"));
    auto *closeBar = new QToolBar(this);
    closeBar->setObjectName(QStringLiteral("tbClose"));
    // A fixed horizontal policy keeps Close at its own width, so the row's stretch goes to the
    // main bar.
    closeBar->setSizePolicy(QSizePolicy::Fixed, closeBar->sizePolicy().verticalPolicy());
    // The slot is taken as auto, so member functions and lambdas both connect. An empty key
    // sequence sets no shortcut.
    const auto add = [this](QToolBar *to, const QString &name, const QString &text, const QKeySequence &key,
                            auto slot) {
        QAction *a = to->addAction(text);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(bar, QStringLiteral("acPrint"), tr("Print"), QKeySequence::Print, &TReportPreview::PrintReport);
    add(bar, QStringLiteral("acPdf"), tr("PDF"), QKeySequence(), &TReportPreview::ExportPdf);
    bar->addSeparator();
    add(bar, QStringLiteral("acZoomIn"), tr("Zoom In"), QKeySequence::ZoomIn, [this] { FView->zoomIn(); });
    add(bar, QStringLiteral("acZoomOut"), tr("Zoom Out"), QKeySequence::ZoomOut, [this] { FView->zoomOut(); });
    add(bar, QStringLiteral("acZoom100"), tr("100%"), QKeySequence(), [this] {
        FView->setZoomMode(QPrintPreviewWidget::CustomZoom);
        FView->setZoomFactor(1.0);
    });
    add(bar, QStringLiteral("acFitWidth"), tr("Page Width"), QKeySequence(), [this] { FView->fitToWidth(); });
    add(bar, QStringLiteral("acWholePage"), tr("Whole Page"), QKeySequence(), [this] { FView->fitInView(); });
    bar->addSeparator();
    add(bar, QStringLiteral("acFirst"), tr("First"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { ShowPage(1); });
    add(bar, QStringLiteral("acPrior"), tr("Prior"), QKeySequence(Qt::Key_PageUp),
        [this] { ShowPage(FView->currentPage() - 1); });
    FPageBox = new QSpinBox(bar);
    FPageBox->setObjectName(QStringLiteral("sePage"));
    // With tracking off, valueChanged fires only on Enter or focus loss, so typing "12" does not
    // first jump to page 1.
    FPageBox->setKeyboardTracking(false);
    bar->addWidget(FPageBox);
    FPageCountLabel = new QLabel(bar);
    bar->addWidget(FPageCountLabel);
    connect(FPageBox, &QSpinBox::valueChanged, this, &TReportPreview::ShowPage);
    add(bar, QStringLiteral("acNext"), tr("Next"), QKeySequence(Qt::Key_PageDown),
        [this] { ShowPage(FView->currentPage() + 1); });
    add(bar, QStringLiteral("acLast"), tr("Last"), QKeySequence(Qt::CTRL | Qt::Key_End),
        [this] { ShowPage(FReport.PreparedPages().PageCount()); });
    bar->addSeparator();
    add(bar, QStringLiteral("acPageSetup"), tr("Page Setup"), QKeySequence(), &TReportPreview::ChangePageSetup);
    // Escape closes the dialog through accept.
    add(closeBar, QStringLiteral("acClose"), tr("Close"), QKeySequence(Qt::Key_Escape), &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(bar, 1);
    row->addWidget(closeBar);
    return row;
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::ApplyReportPage(QPrinter &printer) const
{
    // Full page puts the painter's origin at the paper's top-left corner, which RenderPage
    // expects.
    printer.setFullPage(true);
    printer.setPageLayout(ReportPageLayout(FReport.PreparedPages()));
}

void TReportPreview::Paint(QPrinter *printer)
{
    // Counted before begin, so a paint request that cannot draw still counts.
    ++FPaintCount;
    QPainter painter;
    if (!painter.begin(printer)) return;
    const TPreparedReport &prepared = FReport.PreparedPages();
    RenderPages(painter, *printer, prepared, 0, prepared.PageCount() - 1);
    painter.end();
}

void TReportPreview::UpdateNavigation()
{
    // The range is at least 1..1, so the spin box stays valid with no pages, while the label still
    // shows the real count, e.g. " of 0 ".
    const int pages = std::max(FReport.PreparedPages().PageCount(), 1);
    // Blocks valueChanged so setting the value here does not call ShowPage back.
    const QSignalBlocker block(FPageBox);
    FPageBox->setRange(1, pages);
    FPageBox->setValue(std::clamp(FView->currentPage(), 1, pages));
    FPageCountLabel->setText(tr(" of %1 ").arg(FReport.PreparedPages().PageCount()));
}

void TReportPreview::ShowPage(int page)
{
    const int pages = FReport.PreparedPages().PageCount();
    if (pages <= 0) return;
    // For example, page 0 shows page 1, and page 12 of 10 shows page 10.
    FView->setCurrentPage(std::clamp(page, 1, pages));
    UpdateNavigation();
}

void TReportPreview::PrintReport()
{
    const TPreparedReport &prepared = FReport.PreparedPages();
    QPrinter printer(QPrinter::HighResolution);
    ApplyReportPage(printer);
    printer.setDocName(FReport.ReportOptions.Description);
    // The print dialog suggests every page, with at least 1 even when there are no pages.
    printer.setFromTo(1, std::max(prepared.PageCount(), 1));
    // No print happens without a ChoosePrinter callback or when it returns false.
    if (!FUi.ChoosePrinter || !FUi.ChoosePrinter(printer, this)) return;
    int first = 0, last = prepared.PageCount() - 1;
    // Converts the dialog's 1-based range to 0-based indexes. A "to" below "from" counts as
    // "from", so from 3 to 2 prints only index 2, and last never passes the report's last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, std::max(printer.toPage(), printer.fromPage()) - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = FView->currentPage() - 1;
    }
    QPainter painter;
    bool done = painter.begin(&printer);
    if (done) {
        done = RenderPages(painter, printer, prepared, first, last);
        // The painter is ended even when rendering failed, and the failure is kept.
        done = painter.end() && done;
    }
    if (!done && FUi.ShowError) FUi.ShowError(this, tr("Could not print the report"));
}

void TReportPreview::ExportPdf()
{
    if (!FUi.ChoosePdfFile) return;
    QString suggested = FReport.ReportOptions.Description;
    // With no description the suggestion is "report.pdf".
    if (suggested.isEmpty()) suggested = QStringLiteral("report");
    const QString chosen = FUi.ChoosePdfFile(this, suggested + QStringLiteral(".pdf"));
    if (chosen.isEmpty()) return;
    // The dialog completes only names without a dot; "name." and ".name" are
    // completed here, asking again when that lands on an existing file.
    const std::optional<QString> fileName = NameToWrite(chosen, QStringLiteral(".pdf"), [this](const QString &name) {
        // Replacing an existing file needs a ConfirmReplace callback that returns true.
        return FUi.ConfirmReplace && FUi.ConfirmReplace(this, name);
    });
    if (!fileName) return;
    try {
        // Writes the pages already prepared; nothing is laid out again.
        FReport.SavePdf(*fileName);
    } catch (const EReportError &e) {
        if (FUi.ShowError) FUi.ShowError(this, e.Message());
    }
}

void TReportPreview::ChangePageSetup()
{
    if (!FUi.PageSetup) return;
    const TReportPageSetup current = FReport.PageSetup();
    QPrinter printer(QPrinter::HighResolution);
    // With full page off, the template's margins go into the dialog as the page's margins.
    printer.setFullPage(false);
    // The dialog opens on the paper and orientation the pages have now.
    printer.setPageLayout(PaperPageLayout(
        current, QMarginsF(current.LeftMargin, current.TopMargin, current.RightMargin, current.BottomMargin)));
    if (!FUi.PageSetup(printer, this)) return;
    const QPageLayout chosen = printer.pageLayout();
    // Read back in millimetres with the orientation applied, so a landscape choice yields a paper
    // wider than high, which PaperPageLayout turns back into a landscape layout.
    const QRectF paper = chosen.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = chosen.margins(QPageLayout::Millimeter);
    TReportPageSetup setup;
    setup.PaperWidth = paper.width();
    setup.PaperHeight = paper.height();
    setup.LeftMargin = m.left();
    setup.TopMargin = m.top();
    setup.RightMargin = m.right();
    setup.BottomMargin = m.bottom();
    try {
        // This may prepare the report again. An unchanged setup returns at once, and a page with
        // no room inside its margins throws.
        FReport.ApplyPageSetup(setup);
    } catch (const EReportError &e) {
        if (FUi.ShowError) FUi.ShowError(this, e.Message());
        // The template is left as it was, so the preview keeps its current pages.
        return;
    }
    // The paper goes to FPrinter before updatePreview triggers the repaint; navigation is
    // refreshed last so it takes the new page count.
    ApplyReportPage(FPrinter);
    FView->updatePreview();
    UpdateNavigation();
}
