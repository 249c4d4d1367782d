#pragma once
// Everything the main window asks of the user or of the outside world:
// message boxes, file dialogs, the web browser and the install notice.
// The program uses TDesktopServices; tests put in their own, so no test ever
// waits on a modal dialog or reaches the network.
#include <QString>

class TFileDialog;
class TReport;
class QWidget;

class TWindowServices {
public:
    virtual ~TWindowServices() = default;
    // A modal message box with an OK button.
    virtual void ShowMessage(const QString &text) = 0;
    // Shows the dialog; true when the user confirmed, with FileName, Files
    // and FilterIndex updated; false leaves the dialog as it was.
    virtual bool Execute(TFileDialog &dialog) = 0;
    // Asks before a save replaces fileName (a full name), with the save
    // dialog's title; true lets it be replaced.
    virtual bool ConfirmReplace(const QString &title, const QString &fileName) = 0;
    // False when no browser could be started for the page.
    virtual bool OpenWebPage(const QString &url) = 0;
    virtual void SendInstallNotice(const QString &url, const QString &programName, const QString &version) = 0;
    // The transaction report's modal preview; returns when it is closed.
    // By default the real preview window over the active window.
    virtual void ShowReport(TReport &report);
};

class TDesktopServices : public TWindowServices {
public:
    // Dialogs and message boxes are placed over the given window.
    void SetParentWindow(QWidget *window) { FParent = window; }
    void ShowMessage(const QString &text) override;
    bool Execute(TFileDialog &dialog) override;
    bool ConfirmReplace(const QString &title, const QString &fileName) override;
    bool OpenWebPage(const QString &url) override;
    void SendInstallNotice(const QString &url, const QString &programName, const QString &version) override;

private:
    QWidget *FParent = nullptr;
};
