// The window's options and geometry in the settings store: read at creation,
// written when the window closes.
#include "window/mainwindow.h"

#include "platform/file_names.h"
#include "platform/folders.h"
#include "platform/storage.h"
#include "rtl/text.h"
#include "rules/date_helper.h"
#include "ui/file_dialog.h"
#include "ui/screen_fit.h"
#include "ui/window_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QTimer>

namespace {
void ReadCheckBox(QCheckBox *box, const char *key)
{
    box->setChecked(Storage().ReadBoolean(QString::fromLatin1(key), box->isChecked()));
}

void WriteCheckBox(QCheckBox *box, const char *key) { Storage().WriteBoolean(QString::fromLatin1(key), box->isChecked()); }

// A stored index that names no date order gives the preferred order's entry;
// one outside the list gives the first entry.
int QifDateFormatIndex(const QString &stored)
{
    int index = rtl::StrToIntDef(stored, -1);
    if (index == -1) index = TDateHelper::GetDateFormatIndex(QString());
    if (index < 0 || index > 2) index = 0;
    return index;
}
} // namespace

void TfmMain::ReadOptions()
{
    TStorage &store = Storage();

    FLoadPath = store.ReadString(QStringLiteral("loadpath"), QString());
    PresetOpenDialog();
    FSavePath = store.ReadString(QStringLiteral("savepath"), QString());
    SaveDialog1->InitialDir = ExtractFilePath(FSavePath);
    SaveDialog1->FileName = ExtractFileName(FSavePath);

    cbQIFDateFormat->setCurrentIndex(QifDateFormatIndex(store.ReadString(QStringLiteral("qifdateformat"), QString())));

    ReadCheckBox(ckFirstRowColumnNames, "firstrowheader");
    ReadCheckBox(ckOpenAfterSave, "OpenAfterSave");
    ReadCheckBox(ckProcessAsIs, "nobodydetection");
    ReadCheckBox(ckGenerateUniqueReferences, "generateuniquereferences");
    ReadCheckBox(ckSwitchPayeeMemo, "switchpayeedescription");

    const QString country = store.ReadString(QStringLiteral("country"), QStringLiteral("USA"));
    if (country == QStringLiteral("Canada"))
        rbCanada->setChecked(true);
    else if (country == QStringLiteral("Other"))
        rbOtherCountry->setChecked(true);
    else
        rbUS->setChecked(true);
}

void TfmMain::PresetOpenDialog()
{
    // A folder that is gone (an unplugged drive, a name stored without its
    // folder by an older version) would leave the dialog in whatever folder
    // the process runs in, offering a name that is not there. The stored
    // name itself is kept: the drive may come back.
    const QString folder = ExtractFilePath(FLoadPath);
    const QFileInfo folderInfo(folder);
    if (folderInfo.isAbsolute() && folderInfo.isDir()) {
        OpenDialog1->InitialDir = folder;
        OpenDialog1->FileName = ExtractFileName(FLoadPath);
    } else {
        OpenDialog1->InitialDir = GetDownloadsFolder();
        OpenDialog1->FileName.clear();
    }
}

void TfmMain::ReadGeometry()
{
    TStorage &store = Storage();
    const int width = store.ReadInteger(QStringLiteral("formwidth"), 0);
    if (width == 0) {
        CentreAtDesignSize();
    } else {
        const int height = store.ReadInteger(QStringLiteral("formheight"), this->height());
        const int left = store.ReadInteger(QStringLiteral("formleft"), x());
        const int top = store.ReadInteger(QStringLiteral("formtop"), y());
        // A window stored on a screen that is gone would open out of reach;
        // one stored larger than its screen now is (another monitor, an
        // older version that stored maximised bounds) is made to fit it.
        const QRect stored(left, top, width, height);
        const QRect area = AvailableAreaFor(stored);
        if (!area.isEmpty()) {
            const QRect bounds = FitBoundsToArea(stored, area);
            resize(bounds.size());
            move(bounds.topLeft());
        } else {
            CentreAtDesignSize();
        }
    }
    // The frame is not known before the window manager has framed the
    // window: the window is fitted again once it is.
    FFrameFitPending = true;
    FFrameFitSize = size();
    if (store.ReadBoolean(QStringLiteral("Maximized"), isMaximized())) {
        FRestoredBounds = QRect(pos(), size());
        setWindowState(windowState() | Qt::WindowMaximized);
        FRestoredNormal = normalGeometry();
    }
}

QRect TfmMain::FramedBounds(const QMargins &frame) const
{
    return QRect(geometry().topLeft() - QPoint(frame.left(), frame.top()), size());
}

QRect TfmMain::NormalBounds() const
{
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return FramedBounds(CurrentWindowFrame(*this));
    const QRect normal = normalGeometry();
    if (!normal.isValid()) return QRect(pos(), size());
    // Not shown normal since the start: the toolkit holds the bounds it was
    // given before the window had a frame, so they are the ones read.
    if (FRestoredBounds.isValid() && normal == FRestoredNormal) return FRestoredBounds;
    // Otherwise it holds the normal window's own geometry, inside the frame
    // it had then: a window manager often draws a maximised window without
    // borders, so the frame around it now would move it on every restart.
    const QMargins frame = FNormalFrameSeen ? FNormalFrame : CurrentWindowFrame(*this);
    return QRect(normal.topLeft() - QPoint(frame.left(), frame.top()), normal.size());
}

void TfmMain::QueueFrameCheck()
{
    if (FFrameCheckQueued || !isVisible()) return;
    FFrameCheckQueued = true;
    QTimer::singleShot(0, this, [this] { Guard([this] { CheckNormalFrame(); }); });
}

void TfmMain::CheckNormalFrame()
{
    FFrameCheckQueued = false;
    if (!isVisible() || ShownOtherThanNormal(*this)) return;
    const QMargins frame = CurrentWindowFrame(*this);
    FNormalFrame = frame;
    FNormalFrameSeen = true;
    // Without a window manager there is no frame, and the fit at start stands.
    if (!FFrameFitPending || frame.isNull()) return;
    // Only the size given at start is fitted: on its way between maximised
    // and normal the window passes through sizes that are neither its own
    // nor the screen's, and a window the user has resized is left as it is.
    if (size() != FFrameFitSize) return;
    const QRect bounds = FramedBounds(frame);
    const QRect outer = bounds.marginsAdded(QMargins(0, 0, frame.left() + frame.right(), frame.top() + frame.bottom()));
    const QRect area = AvailableAreaFor(outer);
    const QRect fitted = area.isEmpty() ? bounds : FitBoundsToArea(bounds, area, frame);
    // A window manager that will not place the window where it is asked to
    // is not asked for ever.
    if (fitted == bounds || ++FFrameFitTries > 3) {
        FFrameFitPending = false;
        FFrameFitTries = 0;
        return;
    }
    if (fitted.size() != size()) resize(FFrameFitSize = fitted.size());
    // Moved by the difference: the toolkit's own frame position may be that
    // of a frame the window no longer has.
    if (fitted.topLeft() != bounds.topLeft()) move(pos() + (fitted.topLeft() - bounds.topLeft()));
}

void TfmMain::FormCloseQuery(QObject *, bool &)
{
    WriteOptions();
}

void TfmMain::WriteOptions()
{
    TStorage &store = Storage();
    store.WriteString(QStringLiteral("loadpath"), FLoadPath);
    store.WriteString(QStringLiteral("savepath"), FSavePath);
    store.WriteString(QStringLiteral("qifdateformat"), QString::number(cbQIFDateFormat->currentIndex()));
    // A maximised window stores the bounds it returns to, so that it opens
    // maximised and comes back to its own size, not to the screen's.
    const QRect bounds = NormalBounds();
    store.WriteInteger(QStringLiteral("formleft"), bounds.x());
    store.WriteInteger(QStringLiteral("formtop"), bounds.y());
    store.WriteInteger(QStringLiteral("formwidth"), bounds.width());
    store.WriteInteger(QStringLiteral("formheight"), bounds.height());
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
    store.Flush();
}
