#pragma once
// The modal question asked before a save replaces an existing file.
#include <QString>

class QWidget;

// Yes/No, No the default; true when the user chose Yes. The title is the
// save dialog's, as on the dialog's own question.
bool AskToReplaceFile(QWidget *parent, const QString &title, const QString &fileName);
