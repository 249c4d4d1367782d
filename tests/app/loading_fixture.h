#pragma once
// Shared by the loading and grid tests: services that answer the window's
// dialogs from the test and record its messages, and the surroundings of one
// program run (engine modules, a pinned locale, the settings store released
// at the end). The window must be destroyed before its scope.
#include "engine_scope.h"
#include "mainwindow.h"
#include "platform/storage.h"
#include "ui/file_dialog.h"
#include "ui/services.h"
#include "version.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>

class ScriptedServices : public TWindowServices {
public:
    QStringList Messages;
    // Files the next open dialogs confirm, one list per dialog; an empty
    // list (or none left) cancels.
    QList<QStringList> Choices;

    void ShowMessage(const QString &text) override { Messages << text; }
    bool Execute(TFileDialog &dialog) override
    {
        if (Choices.isEmpty()) return false;
        const QStringList files = Choices.takeFirst();
        if (files.isEmpty()) return false;
        dialog.Files = files;
        dialog.FileName = files.first();
        return true;
    }
    void OpenWebPage(const QString &) override {}
    void SendInstallNotice(const QString &, const QString &, const QString &) override {}
};

class ProgramScope {
public:
    explicit ProgramScope(QChar decimalSeparator = u'.') : FLocale(LocaleScope::Settings(decimalSeparator)) {}
    ~ProgramScope()
    {
        ClearVersionCache();
        StorageShutdown();
    }
    ProgramScope(const ProgramScope &) = delete;
    ProgramScope &operator=(const ProgramScope &) = delete;

private:
    LocaleScope FLocale;
    EngineScope FEngine;
};

// A window of its own with scripted services; the window goes first.
struct WindowUnderTest {
    explicit WindowUnderTest(QChar decimalSeparator = u'.')
        : Scope(decimalSeparator), Window(std::make_unique<TfmMain>(Services))
    {
    }
    ~WindowUnderTest() { Window.reset(); }

    // Browse with the given files confirmed (none: the dialog is cancelled).
    void Browse(const QStringList &files)
    {
        Services.Choices << files;
        Window->btBrowseClick(Window->btBrowse);
    }
    // The text of a grid cell through the view's model, by caption.
    QString Cell(int row, const QString &caption) const
    {
        const int column = int(Window->ColumnNames.indexOf(caption));
        const QAbstractItemModel *model = Window->grTransactions->model();
        return model->data(model->index(row, column)).toString();
    }
    int Rows() const { return Window->grTransactions->model()->rowCount(); }

    ProgramScope Scope;
    ScriptedServices Services;
    std::unique_ptr<TfmMain> Window;
};
