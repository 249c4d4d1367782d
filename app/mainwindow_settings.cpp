// The window's options and geometry in the settings store: read at creation,
// written when the window closes.
#include "mainwindow.h"

#include "file_names.h"
#include "platform/folders.h"
#include "platform/storage.h"
#include "rtl/text.h"
#include "rules/date_helper.h"
#include "ui/file_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>

namespace {
// The box's current state is the default, so a key missing from the store leaves the box as the
// form built it.
void ReadCheckBox(QCheckBox *box, const char *key)
{
    box->setChecked(Storage().ReadBoolean(QString::fromLatin1(key), box->isChecked()));
}

// Uses the same key strings as ReadCheckBox; the two call lists must stay paired key for key.
void WriteCheckBox(QCheckBox *box, const char *key) { Storage().WriteBoolean(QString::fromLatin1(key), box->isChecked()); }

// A stored index that names no date order gives the preferred order's entry;
// one outside the list gives the first entry.
int QifDateFormatIndex(const QString &stored)
{
    // A result of -1 is treated as no stored order, and the date helper is then asked for its
    // index with an empty format.
    int index = rtl::StrToIntDef(stored, -1);
    if (index == -1) index = TDateHelper::GetDateFormatIndex(QString());
    // Only indices 0 to 2 are kept. This also bounds the helper's answer: a stored "5" becomes 0,
    // a stored "1" stays 1.
    if (index < 0 || index > 2) index = 0;
    return index;
}

bool LiesOnSomeScreen(const QRect &r)
{
    // An empty rectangle counts as off-screen, so ReadGeometry centres the window instead.
    if (r.width() <= 0 || r.height() <= 0) return false;
    // Any overlap is enough: a window with even a small part on a screen keeps its stored place.
    for (const QScreen *s : QGuiApplication::screens())
        if (s->geometry().intersects(r)) return true;
    return false;
}
} // namespace

void TfmMain::ReadOptions()
{
    TStorage &store = Storage();

    // Holds the whole file name WriteOptions took from OpenDialog1, split here into folder and
    // name.
    const QString loadPath = store.ReadString(QStringLiteral("loadpath"), QString());
    if (loadPath.isEmpty()) {
        // With nothing stored the open dialog starts in the downloads folder.
        OpenDialog1->InitialDir = GetDownloadsFolder();
    } else {
        OpenDialog1->InitialDir = ExtractFilePath(loadPath);
        OpenDialog1->FileName = ExtractFileName(loadPath);
    }
    // An empty save path gives an empty folder and name; unlike loadpath it has no fallback
    // folder.
    const QString savePath = store.ReadString(QStringLiteral("savepath"), QString());
    SaveDialog1->InitialDir = ExtractFilePath(savePath);
    SaveDialog1->FileName = ExtractFileName(savePath);

    cbQIFDateFormat->setCurrentIndex(QifDateFormatIndex(store.ReadString(QStringLiteral("qifdateformat"), QString())));

    // These keys must be spelled exactly as in WriteOptions.
    ReadCheckBox(ckFirstRowColumnNames, "firstrowheader");
    ReadCheckBox(ckOpenAfterSave, "OpenAfterSave");
    ReadCheckBox(ckProcessAsIs, "nobodydetection");
    ReadCheckBox(ckGenerateUniqueReferences, "generateuniquereferences");
    ReadCheckBox(ckSwitchPayeeMemo, "switchpayeedescription");

    // Any value other than "Canada" or "Other", including a missing one, selects the US button,
    // the same choice WriteOptions records as "USA" when neither other button is checked.
    const QString country = store.ReadString(QStringLiteral("country"), QStringLiteral("USA"));
    if (country == QStringLiteral("Canada"))
        rbCanada->setChecked(true);
    else if (country == QStringLiteral("Other"))
        rbOtherCountry->setChecked(true);
    else
        rbUS->setChecked(true);
}

void TfmMain::ReadGeometry()
{
    TStorage &store = Storage();
    const int width = store.ReadInteger(QStringLiteral("formwidth"), 0);
    // A stored width of 0, which is also the default for a missing key, means no geometry was
    // saved.
    if (width == 0) {
        CentreAtDesignSize();
    } else {
        // Missing height, left and top fall back to the window's current values, so only the width
        // has to be stored.
        const int height = store.ReadInteger(QStringLiteral("formheight"), this->height());
        const int left = store.ReadInteger(QStringLiteral("formleft"), x());
        const int top = store.ReadInteger(QStringLiteral("formtop"), y());
        // A window stored on a screen that is gone would open out of reach.
        if (LiesOnSomeScreen(QRect(left, top, width, height))) {
            resize(width, height);
            move(left, top);
        } else {
            CentreAtDesignSize();
        }
    }
    // The maximized flag is OR-ed into the window state so other state bits are kept; when no flag
    // is stored, the current state is kept.
    if (store.ReadBoolean(QStringLiteral("Maximized"), isMaximized())) setWindowState(windowState() | Qt::WindowMaximized);
}

// Leaves its flag argument untouched; settings are written each time this is called.
void TfmMain::FormCloseQuery(QObject *, bool &)
{
    WriteOptions();
}

void TfmMain::WriteOptions()
{
    TStorage &store = Storage();
    // The dialogs' file names are stored whole; ReadOptions splits them into folder and name
    // again.
    store.WriteString(QStringLiteral("loadpath"), OpenDialog1->FileName);
    store.WriteString(QStringLiteral("savepath"), SaveDialog1->FileName);
    store.WriteString(QStringLiteral("qifdateformat"), QString::number(cbQIFDateFormat->currentIndex()));
    // Read from the window as it is now, so a maximized window stores its maximized position and
    // size along with the Maximized flag.
    store.WriteInteger(QStringLiteral("formleft"), x());
    store.WriteInteger(QStringLiteral("formtop"), y());
    store.WriteInteger(QStringLiteral("formwidth"), width());
    store.WriteInteger(QStringLiteral("formheight"), height());
    store.WriteBoolean(QStringLiteral("Maximized"), isMaximized());
    WriteCheckBox(ckFirstRowColumnNames, "firstrowheader");
    WriteCheckBox(ckOpenAfterSave, "OpenAfterSave");
    WriteCheckBox(ckGenerateUniqueReferences, "generateuniquereferences");
    WriteCheckBox(ckSwitchPayeeMemo, "switchpayeedescription");
    WriteCheckBox(ckProcessAsIs, "nobodydetection");
    const QString country = rbCanada->isChecked()        ? QStringLiteral("Canada")
                            : rbOtherCountry->isChecked() ? QStringLiteral("Other")
                                                          : QStringLiteral("USA");
    store.WriteString(QStringLiteral("country"), country);
    // All writes above are followed by a single Flush.
    store.Flush();
}
