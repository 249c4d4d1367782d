#pragma once
// The name a save really writes, from the name a save dialog confirmed.
//
// Qt's save dialog adds its default suffix only to a name with no dot at all
// and asks before replacing the name it hands back. "exists." or ".a" come
// back unasked about "exists.pdf" or ".a.pdf", which is what the completion
// below writes; so whenever completing changes the name and something already
// lies under the new one, the user is asked again, about the new name.
#include <QString>
#include <functional>
#include <optional>

// The question's answer: true lets the file named be replaced.
using TReplaceQuestion = std::function<bool(const QString &fileName)>;

// confirmed with ext (".pdf") added where its file-name part has no extension
// (WithDefaultExtension). askReplace is called, with the completed full name,
// only when that name differs from confirmed and a file (or a link, even a
// broken one) lies under it; a folder is never offered for replacing, the
// write itself then fails with its own message. No value when the user
// declined: nothing is to be written.
std::optional<QString> NameToWrite(const QString &confirmed, const QString &ext, const TReplaceQuestion &askReplace);

// The question asked before a file is replaced, naming its file-name part,
// the way the save dialog words its own.
QString ReplaceQuestionText(const QString &fileName);
