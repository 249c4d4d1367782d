/*
 * Keeps the settings in an IniDocument held in memory and rewrites the whole file after every
 * change. AssignFile loads a file and writes it straight back. The typed Read and Write methods
 * convert values to text through valuetext, and writes go through Put, which flattens line breaks.
 * Flush reports only the first failure for each file. One program-wide store lives behind
 * Storage(); InitStorage gives it its file and StorageShutdown flushes and frees it.
 */
#include "platform/storage.h"

#include "platform/folders.h"
#include "platform/ini_document.h"
#include "platform/value_text.h"
#include "rtl/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kMain = QStringLiteral("main");

// A list's items are at most this many: a damaged count must not make a
// reader allocate billions of empty strings.
constexpr int kMaxListItems = 1 << 20;

// Replaces each CR and LF with a blank, so "a\nb=c" stays on one line of the file.
QString OneLine(QString text)
{
    for (QChar &c : text)
        if (c == u'\r' || c == u'\n') c = u' ';
    return text;
}

// Key "Recent" keeps its items in section "main_Recent"; the key is flattened as in Put, so reads
// and writes name the same section.
QString ListSection(const QString &key) { return QStringLiteral("main_") + OneLine(key); }
} // namespace

TStorage::TStorage() = default;

TStorage::~TStorage() { ReleaseIni(); }

// Flushes before dropping the document, so switching files or destroying the store keeps the last
// changes.
void TStorage::ReleaseIni()
{
    if (!FIni) return;
    Flush();
    FIni.reset();
}

void TStorage::AssignFile(const QString &aFileName)
{
    ReleaseIni();
    FIniFileName = aFileName;
    // Each newly assigned file may report one write failure of its own.
    FFailureReported = false;
    FIni = std::make_unique<IniDocument>();
    QFile file(aFileName);
    // A missing or unreadable file leaves the document empty instead of failing; the Flush after
    // it creates the file at once.
    if (QFileInfo(aFileName).isFile() && file.open(QIODevice::ReadOnly)) FIni->Parse(file.readAll());
    Flush();
}

QString TStorage::StorageFolder() const
{
    if (FIniFileName.isEmpty()) return QString();
    const qsizetype slash = FIniFileName.lastIndexOf(u'/');
    // "/home/u/app.ini" gives "/home/u/"; a name without a slash gives empty text.
    return slash < 0 ? QString() : FIniFileName.left(slash + 1);
}

void TStorage::Flush()
{
    if (!FIni) return;
    QSaveFile file(FIniFileName);
    // Never write in place: a failed write must leave the old file whole.
    file.setDirectWriteFallback(false);
    // QSaveFile writes to a temporary file and replaces the target only on commit; cancelWriting
    // discards the temporary when the write or the commit fails.
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else if (file.write(FIni->ToBytes()) < 0 || !file.commit()) {
        reason = file.errorString();
        file.cancelWriting();
    } else {
        return;
    }
    // Later failures stay silent until AssignFile resets the flag, so a full disk gives one
    // message, not one per change.
    if (FFailureReported) return;
    FFailureReported = true;
    if (FFailureHandler)
        FFailureHandler(QStringLiteral("Cannot create file \"%1\". %2").arg(FIniFileName, reason));
}

void TStorage::Put(const QString &section, const QString &key, const QString &value)
{
    FIni->WriteValue(section, OneLine(key), OneLine(value));
}

QString TStorage::ReadString(const QString &key, const QString &value) const
{
    QString r = value;
    if (FIni) FIni->ReadValue(kMain, key, r);
    return r;
}

int TStorage::ReadInteger(const QString &key, int value) const
{
    QString text;
    if (!FIni || !FIni->ReadValue(kMain, key, text)) return value;
    return rtl::StrToIntDef(text, value);
}

bool TStorage::ReadBoolean(const QString &key, bool value) const
{
    // Any non-zero integer reads as true; text such as "yes" falls back to the default through
    // ReadInteger.
    return ReadInteger(key, value ? 1 : 0) != 0;
}

rtl::TDateTime TStorage::ReadDate(const QString &key, rtl::TDateTime value) const
{
    QString text;
    if (!FIni || !FIni->ReadValue(kMain, key, text)) return value;
    rtl::TDateTime d;
    return valuetext::TryStrToDate(text, d) ? d : value;
}

double TStorage::ReadFloat(const QString &key, double value) const
{
    QString text;
    if (!FIni || !FIni->ReadValue(kMain, key, text)) return value;
    double d;
    return valuetext::TryStrToFloat(text, d) ? d : value;
}

void TStorage::ReadStringList(const QString &key, QStringList &value) const
{
    if (!FIni) return;
    value.clear();
    // A negative or missing count gives no items; an item absent from its section reads as empty
    // text, so the list keeps its stored length.
    const int count = qMin(ReadInteger(key, 0), kMaxListItems);
    const QString section = ListSection(key);
    for (int i = 0; i < count; ++i) {
        QString item;
        FIni->ReadValue(section, QString::number(i), item);
        value.append(item);
    }
}

void TStorage::WriteString(const QString &key, const QString &value)
{
    if (!FIni) return;
    Put(kMain, key, value);
    Flush();
}

void TStorage::WriteInteger(const QString &key, int value) { WriteString(key, QString::number(value)); }

void TStorage::WriteBoolean(const QString &key, bool value)
{
    WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TStorage::WriteDate(const QString &key, rtl::TDateTime value) { WriteString(key, valuetext::DateToStr(value)); }

void TStorage::WriteFloat(const QString &key, double value) { WriteString(key, valuetext::FloatToStr(value)); }

void TStorage::WriteStringList(const QString &key, const QStringList &value)
{
    if (!FIni) return;
    // An empty list removes its count key instead of storing "0".
    if (value.isEmpty())
        FIni->DeleteKey(kMain, key);
    else
        Put(kMain, key, QString::number(value.size()));
    const QString section = ListSection(key);
    // Old items go first: after three items and then two are written, item "2" would otherwise
    // stay in the file.
    if (FIni->SectionHasKeys(section)) FIni->EraseSection(section);
    for (qsizetype i = 0; i < value.size(); ++i) Put(section, QString::number(i), value[i]);
    Flush();
}

void TStorage::DeleteValue(const QString &key)
{
    if (!FIni) return;
    FIni->DeleteKey(kMain, key);
    Flush();
}

bool TStorage::ValueStored(const QString &key) const { return FIni && FIni->KeyExists(kMain, key); }

namespace {
std::unique_ptr<TStorage> &ProgramStore()
{
    // A function-local static, so Storage() and StorageShutdown share one pointer; after shutdown
    // the next Storage() call creates a fresh store with no file.
    static std::unique_ptr<TStorage> store;
    return store;
}
} // namespace

TStorage &Storage()
{
    auto &store = ProgramStore();
    if (!store) store = std::make_unique<TStorage>();
    return *store;
}

void InitStorage(const QString &programName)
{
    const QString base = GetApplicationSupportFolder() + u'/';
    const QString fileName = programName + QStringLiteral(".ini");
    QString folder = base;
    // An existing file directly in the support folder wins; otherwise the file goes into a fixed
    // subfolder.
    if (!QFileInfo(base + fileName).isFile()) {
        folder = base + QStringLiteral("Quillmarsh/");
        QDir().mkpath(folder); // a failure shows when the file is written
    }
    Storage().AssignFile(folder + fileName);
}

void StorageShutdown()
{
    auto &store = ProgramStore();
    if (!store) return;
    store->Flush();
    store.reset();
}
