#pragma once
// In-place text edits for the rules that rewrite a text step by step.
// Matching is case-sensitive; an empty needle changes nothing. A text without
// the needle is left untouched and nothing is allocated, which keeps the long
// chains of edits cheap for the common case where most of them do not apply.
#include <QString>
#include <QStringView>

// True when something was removed or replaced.
bool RemoveEvery(QString &s, QStringView what);
bool RemoveEvery(QString &s, QChar what);
bool ReplaceEvery(QString &s, QStringView from, QStringView to);
bool ReplaceEvery(QString &s, QChar from, QChar to);
// Only the leftmost occurrence; true when one was replaced.
bool ReplaceFirst(QString &s, QStringView from, QStringView to);
