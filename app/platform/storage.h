#pragma once
// The settings store: typed values under keys of one INI file, written
// through to disk after every change.
//
// Single values live in section "main"; a string list under key K keeps its
// count under K in "main" and its items under "0", "1", ... in section
// "main_" + K. Names are matched without regard to ASCII letter case. File
// format and reading rules: see IniDocument; value forms: see valuetext.
//
// Without an assigned file every read returns its default and every write,
// deletion and flush does nothing.
//
// A file that cannot be written does not stop anything: the value stays in
// memory, the file on disk is left as it was (it is only ever replaced
// whole, atomically), and the failure handler, when one is set, hears
// 'Cannot create file "<path>". <reason>' once per assigned file. Line
// breaks in keys and values are stored as blanks, so a value can never
// split its line and forge another key.
#include "rtl/datetime.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class IniDocument;

class TStorage {
public:
    using TFailureHandler = std::function<void(const QString &message)>;

    TStorage();
    virtual ~TStorage();
    TStorage(const TStorage &) = delete;
    TStorage &operator=(const TStorage &) = delete;

    // Writes out and releases the current file, then loads aFileName (empty
    // when it does not exist) and writes it at once.
    void AssignFile(const QString &aFileName);
    QString FileName() const { return FIniFileName; }
    // The folder of the file with a trailing "/"; empty without a file.
    QString StorageFolder() const;

    QString ReadString(const QString &key, const QString &value) const;
    int ReadInteger(const QString &key, int value) const;
    bool ReadBoolean(const QString &key, bool value) const;
    rtl::TDateTime ReadDate(const QString &key, rtl::TDateTime value) const;
    double ReadFloat(const QString &key, double value) const;
    // Replaces the list's items; without a file the list is left untouched.
    void ReadStringList(const QString &key, QStringList &value) const;

    void WriteString(const QString &key, const QString &value);
    void WriteInteger(const QString &key, int value);
    void WriteBoolean(const QString &key, bool value);
    void WriteDate(const QString &key, rtl::TDateTime value);
    void WriteFloat(const QString &key, double value);
    void WriteStringList(const QString &key, const QStringList &value);
    void DeleteValue(const QString &key);
    bool ValueStored(const QString &key) const;

    // Rewrites the whole file from memory.
    void Flush();

    void SetFailureHandler(TFailureHandler handler) { FFailureHandler = std::move(handler); }

private:
    void ReleaseIni();
    void Put(const QString &section, const QString &key, const QString &value);

    QString FIniFileName;
    std::unique_ptr<IniDocument> FIni;
    TFailureHandler FFailureHandler;
    bool FFailureReported = false;
};

// The program's store, created on first use.
TStorage &Storage();
// Assigns the program store its file: <config>/<name>.ini when that file
// exists, otherwise <config>/Quillmarsh/<name>.ini (the folder is created when
// missing). <config> is the user's configuration folder.
void InitStorage(const QString &programName);
// Module end: flushes and frees the program store, if it was created.
void StorageShutdown();
