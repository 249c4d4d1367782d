#pragma once
// What an open or save dialog is asked and what it answers, kept apart from
// the dialog itself so the window's options can be read and stored without
// ever showing one. TWindowServices::Execute shows it.
#include <QObject>
#include <QString>
#include <QStringList>

class TFileDialog : public QObject {
public:
    enum class TKind { Open, Save };

    TFileDialog(TKind kind, const QString &objectName, QObject *parent);

    const TKind Kind;
    QString Title;
    // "description|patterns|description|patterns...", patterns separated by ";".
    QString Filter;
    int FilterIndex = 1; // 1-based
    QString InitialDir;
    // After a confirmed choice: the full name of the first chosen file;
    // before: whatever name the dialog proposes.
    QString FileName;
    QStringList Files;
    // Without its dot; a save dialog appends it to a name typed without any
    // dot (and asks before overwriting under the completed name). Names with
    // a dot ("name.", ".name") come back as typed: see save_name.h.
    QString DefaultExt;
    bool AllowMultiSelect = false;
    bool OverwritePrompt = false;
};

// The filter in Qt's notation: "description (*.a *.b)" per entry; "*.*"
// becomes "*", which means every file on every platform.
QStringList QtNameFilters(const QString &filter);
