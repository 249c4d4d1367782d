#pragma once
// Shared by the loading and grid tests: a window of its own whose open dialog
// confirms the files a test lists, in one program run's surroundings
// (window_fixture.h) with the decimal separator of the case.
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>

struct WindowUnderTest {
    explicit WindowUnderTest(QChar decimalSeparator = u'.') : Locale(LocaleScope::Settings(decimalSeparator))
    {
        // Each open dialog confirms the next list of files; an empty list
        // (or none left) cancels.
        Services.Answer = [this](TFileDialog &dialog) {
            const QStringList files = Choices.isEmpty() ? QStringList() : Choices.takeFirst();
            if (files.isEmpty()) return false;
            dialog.Files = files;
            dialog.FileName = files.first();
            return true;
        };
        Window = std::make_unique<TfmMain>(Services);
    }
    ~WindowUnderTest() { Window.reset(); }

    // Browse with the given files confirmed (none: the dialog is cancelled).
    void Browse(const QStringList &files)
    {
        Choices << files;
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

    WindowScope Scope;
    LocaleScope Locale;
    FakeServices Services;
    QList<QStringList> Choices;
    std::unique_ptr<TfmMain> Window;
};
