// The window's creation steps, in their fixed order.
#include "window/mainwindow.h"

#include "platform/site_config.h"
#include "platform/storage.h"
#include "rtl/datetime.h"
#include "rules/date_helper.h"
#include "ui/file_dialog.h"
#include "ui/services.h"

#include <QDate>
#include <QSpinBox>
#include <cmath>

namespace {
const QString kProgramName = QStringLiteral("Corvanet");
const QString kOpenFilter =
    QStringLiteral("(Bank files)|*.qfx;*.qbo;*.ofx;*.qif;*.qmtf;*.ofc;*.aso|(All Files) *.*|*.*");
} // namespace

// Runs the creation steps with FirstTime false and sets it true only at the end; edDefaultYear's
// handler is bound last, so setting its range and value here never calls it.
void TfmMain::FormCreate(QObject *)
{
    FirstTime = false;

    const int year = QDate::currentDate().year();
    // The spin box offers the current year and the twenty before it: a current year Y gives Y-20
    // to Y.
    edDefaultYear->setRange(year - 20, year);
    TDateHelper::DefaultYear = year;
    edDefaultYear->setValue(TDateHelper::DefaultYear);

    // PopulateColumnsAndMappings appends to ColumnNames, so the list is emptied first.
    ColumnNames.clear();
    PopulateColumnsAndMappings();
    PopulateGridColumns();

    EstablishVisibleSet();

    InitStorage(kProgramName);
    setWindowTitle(kProgramName + QStringLiteral(" (") + GetVersion() + u')');

    // First start: the marker is stored before the notice goes out, so a
    // notice that fails is never retried.
    if (Storage().ReadString(QStringLiteral("installed"), QString()).isEmpty()) {
        // The marker is the whole-number part of rtl::Today(), stored as text; any non-empty value
        // counts as installed.
        const qint64 today = qint64(std::floor(rtl::Today()));
        Storage().WriteString(QStringLiteral("installed"), QString::number(today));
        Storage().Flush();
        FServices.SendInstallNotice(siteconfig::kInstallNoticeURL, kProgramName, GetVersion());
    }

    transactions.clear();
    accountMappingLayouts.clear();
    mappedAccounts.clear();
    SetGridRowCount(0);

    OpenDialog1->Filter = kOpenFilter;
    OpenDialog1->FilterIndex = 1;

    // Options and geometry are read only after InitStorage has opened the program's storage.
    ReadOptions();
    ReadGeometry();

    FirstTime = true;
    Bind(edDefaultYear, &QSpinBox::valueChanged, &TfmMain::edDefaultYearChange);
}
