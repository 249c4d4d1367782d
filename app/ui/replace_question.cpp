/*
 * Shows ReplaceQuestionText in a Yes/No warning box, with No as the default button.
 */
#include "ui/replace_question.h"

#include "ui/save_name.h"

#include <QMessageBox>

bool AskToReplaceFile(QWidget *parent, const QString &title, const QString &fileName)
{
    return QMessageBox::warning(parent, title, ReplaceQuestionText(fileName), QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}
