#pragma once
// Shared by the main window tests: services that record what the window asks
// for instead of showing dialogs or reaching the network, and a scope with
// the engine started, a pinned locale and a private configuration folder.
#include "engine_scope.h"
#include "ui/file_dialog.h"
#include "ui/services.h"
#include "window/mainwindow.h"

#include "platform/storage.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class FakeServices : public TWindowServices {
public:
    QStringList Messages;
    QList<QStringList> Notices; // url, program, version
    QStringList Pages;
    bool HasBrowser = true;     // whether a page asked for is opened
    QStringList Dialogs;        // object names, in the order shown
    // What the user does with a dialog; cancels by default.
    std::function<bool(TFileDialog &)> Answer = [](TFileDialog &) { return false; };
    // Replace questions asked, as "title|full file name", and the answer given.
    QStringList ReplaceQuestions;
    bool ReplaceAnswer = false;

    void ShowMessage(const QString &text) override { Messages << text; }
    bool Execute(TFileDialog &dialog) override
    {
        Dialogs << dialog.objectName();
        return Answer(dialog);
    }
    bool ConfirmReplace(const QString &title, const QString &fileName) override
    {
        ReplaceQuestions << title + u'|' + fileName;
        return ReplaceAnswer;
    }
    bool OpenWebPage(const QString &url) override
    {
        Pages << url;
        return HasBrowser;
    }
    void SendInstallNotice(const QString &url, const QString &program, const QString &version) override
    {
        Notices << QStringList{url, program, version};
    }
};

// One program run's surroundings: engine modules, locale, configuration folder.
class WindowScope {
public:
    WindowScope();
    ~WindowScope();
    QString ConfigFolder() const { return FConfig.path(); }
    QString SettingsFile() const { return FConfig.path() + QStringLiteral("/Quillmarsh/Corvanet.ini"); }
    // Writes the settings file before the window is created.
    void Preset(const QByteArray &mainSectionLines) const;
    QByteArray SettingsBytes() const;
    // The keys of section "main" in file order, and one key's text.
    QStringList Keys() const;
    QString Value(const QString &key) const;

private:
    QTemporaryDir FConfig;
    LocaleScope FLocale;
    std::unique_ptr<EngineScope> FEngine;
};


inline WindowScope::WindowScope() : FLocale(LocaleScope::Settings(u'.', 2024)), FEngine(std::make_unique<EngineScope>())
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FConfig.path()));
}

inline WindowScope::~WindowScope()
{
    ClearVersionCache();
    StorageShutdown();
    FEngine.reset();
}

inline void WindowScope::Preset(const QByteArray &mainSectionLines) const
{
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    QFile f(SettingsFile());
    if (f.open(QIODevice::WriteOnly)) f.write("[main]\n" + mainSectionLines);
}

inline QByteArray WindowScope::SettingsBytes() const
{
    QFile f(SettingsFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QStringList WindowScope::Keys() const
{
    QStringList keys;
    bool inMain = false;
    for (const QByteArray &line : SettingsBytes().split('\n')) {
        if (line.startsWith('[') || line.startsWith("\xEF\xBB\xBF[")) { inMain = line.endsWith("[main]"); continue; }
        const qsizetype eq = line.indexOf('=');
        if (inMain && eq > 0) keys << QString::fromUtf8(line.left(eq));
    }
    return keys;
}

inline QString WindowScope::Value(const QString &key) const
{
    for (const QByteArray &line : SettingsBytes().split('\n'))
        if (line.startsWith(key.toUtf8() + '=')) return QString::fromUtf8(line.mid(key.size() + 1));
    return QStringLiteral("<absent>");
}

// Closes the window (writing the settings) and destroys it.
inline void CloseAndDestroy(std::unique_ptr<TfmMain> &window)
{
    window->close();
    window.reset();
}
