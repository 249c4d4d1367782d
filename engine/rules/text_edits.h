#pragma once
// In-place text edits for the rules that rewrite a text step by step.
// Matching is case-sensitive; an empty needle changes nothing. A text without
// the needle is left untouched and nothing is allocated, which keeps the long
// chains of edits cheap for the common case where most of them do not apply.
#include <QString>
#include <QStringView>

void RemoveEvery(QString &s, QStringView what);
void RemoveEvery(QString &s, QChar what);
void ReplaceEvery(QString &s, QStringView from, QStringView to);
void ReplaceEvery(QString &s, QChar from, QChar to);
// Only the leftmost occurrence; true when one was replaced.
bool ReplaceFirst(QString &s, QStringView from, QStringView to);
