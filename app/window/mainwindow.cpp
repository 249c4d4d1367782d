#include "window/mainwindow.h"

#include "grid/grid_model.h"
#include "model/transaction.h"
#include "platform/storage.h"
#include "ui/guard.h"
#include "ui/services.h"
#include "ui/window_frame.h"
#include "version.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

TfmMain *fmMain = nullptr;

TfmMain::TfmMain(TWindowServices &services, QWidget *parent) : QMainWindow(parent), FServices(services)
{
    CreateControls();
    ConnectHandlers();
    // The store may fail to write while the window lives; the user hears of it
    // once, and the window goes on with the values in memory.
    Storage().SetFailureHandler([this](const QString &message) { FServices.ShowMessage(message); });
    Guard([this] { FormCreate(this); });
}

TfmMain::~TfmMain()
{
    Guard([this] { FormDestroy(this); });
    FFrameWatch.reset();
    Storage().SetFailureHandler({});
}

void TfmMain::Guard(const std::function<void()> &handler) { RunGuarded(FServices, handler); }

void TfmMain::closeEvent(QCloseEvent *event)
{
    bool CanClose = true;
    Guard([this, &CanClose] { FormCloseQuery(this, CanClose); });
    // Closing is never refused: a failure while saving the options must not
    // keep the window open.
    event->accept();
}

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!FFrameWatch)
        FFrameWatch = WatchWindowFrame(*this, [this] { QueueFrameCheck(); });
    QueueFrameCheck();
    if (FIdleQueued) return;
    FIdleQueued = true;
    // The first idle pass: once the window is on screen and the event loop
    // has nothing else to do.
    QTimer::singleShot(0, this, [this] { Guard([this] { AppIdle(this); }); });
}

void TfmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    QueueFrameCheck();
}

void TfmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    QueueFrameCheck();
}

void TfmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) QueueFrameCheck();
}

void TfmMain::FormDestroy(QObject *)
{
    // The view must stop asking for rows before they go.
    SetGridRowCount(0);
    transactions.clear();
    mappedAccounts.clear();
    accountMappingLayouts.clear();
    ColumnNames.clear();
}

void TfmMain::AppIdle(QObject *)
{
    if (!FirstTime) return;
    FirstTime = false;
    btBrowseClick(btBrowse);
}

QString TfmMain::GetVersion() { return CachedVersion(); }
