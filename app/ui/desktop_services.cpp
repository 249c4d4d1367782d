/*
 * Carries out the window's requests with real Qt widgets: message boxes and file dialogs placed
 * over the window set by SetParentWindow, the replace question, the browser and the install notice
 * post. Execute turns a TFileDialog request into a non-native QFileDialog. Only when the user
 * confirms a non-empty choice does it write the chosen files and filter back into the request. The
 * other methods hand their work on to platform and ui helpers.
 */
#include "platform/browser.h"
#include "platform/http_post.h"
#include "platform/site_config.h"
#include "ui/file_dialog.h"
#include "ui/replace_question.h"
#include "ui/services.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

void TDesktopServices::ShowMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, FParent);
    box.exec();
}

bool TDesktopServices::Execute(TFileDialog &dialog)
{
    // A folder that does not exist would be taken for a file name.
    const QString folder = QFileInfo(dialog.InitialDir).isDir() ? dialog.InitialDir : QString();
    // Qt's dialog keeps its own state (QtProject.conf in the configuration
    // folder) when it is destroyed, whatever its options; Qt offers no
    // switch for that, so the file is left to Qt.
    QFileDialog box(FParent, dialog.Title, folder);
    box.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = QtNameFilters(dialog.Filter);
    box.setNameFilters(filters);
    // FilterIndex is 1-based; an index outside the list leaves the dialog's own filter selection
    // untouched.
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
        box.selectNameFilter(filters[dialog.FilterIndex - 1]);
    if (dialog.Kind == TFileDialog::TKind::Open) {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(dialog.AllowMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    } else {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        // With OverwritePrompt false, DontConfirmOverwrite is set, so Qt hands back an existing
        // name without asking.
        box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.OverwritePrompt);
        if (!dialog.DefaultExt.isEmpty()) box.setDefaultSuffix(dialog.DefaultExt);
    }
    if (!dialog.FileName.isEmpty()) box.selectFile(dialog.FileName);
    if (box.exec() != QDialog::Accepted) return false;
    const QStringList files = box.selectedFiles();
    if (files.isEmpty()) return false;
    dialog.Files = files;
    dialog.FileName = files.first();
    // indexOf gives -1 for a filter not in the list, which becomes 0 here; a match at list
    // position 1 gives 2, keeping the 1-based count.
    dialog.FilterIndex = int(filters.indexOf(box.selectedNameFilter())) + 1;
    return true;
}

bool TDesktopServices::ConfirmReplace(const QString &title, const QString &fileName)
{
    return AskToReplaceFile(FParent, title, fileName);
}

bool TDesktopServices::OpenWebPage(const QString &url) { return BrowseURL(url); }

void TDesktopServices::SendInstallNotice(const QString &url, const QString &programName, const QString &version)
{
    DoFirstTimePost(url, programName, version, siteconfig::kInstallNoticeTimeoutMs);
}
