#pragma once
// HTTP form posts, run synchronously on the calling thread.
//
// Parameters are a string list of "name=value" entries. The body is every
// entry's name, "=", value and "&" in list order, unencoded (blanks and
// other characters are sent as they are), as UTF-8 without a byte-order
// mark; an empty list gives an empty body. The request is a POST with
// "Content-Type: application/x-www-form-urlencoded; charset=UTF-8" and
// "Accept-Charset: UTF-8", sent without a proxy; redirects are not followed.
//
// An exchange succeeds when the server answers with a 2xx status before the
// deadline. Anything else (no connection, a broken transfer, an error or
// redirect status, the deadline passing) is a failure. A nested event loop
// runs while waiting, so queued events of the caller's thread are delivered.
#include <QString>
#include <QStringList>

// Sets name to value as a list's "name=value" entry (the name matched
// without regard to ASCII letter case); an empty value removes the entry.
void SetFormValue(QStringList &parameters, const QString &name, const QString &value);
QByteArray FormBody(const QStringList &parameters);

// True with the reply body (read as UTF-8 whatever the server declares) on
// success; false with reply unchanged on failure.
bool DoHTTPPostResponse(const QString &URL, const QStringList &parameters, QString &reply,
                        int timeoutMs = 10000);
bool DoHTTPPost(const QString &URL, const QStringList &parameters, int timeoutMs = 10000);

// The install notice: app, version, installed=1 and os (empty values are
// left out). Every failure is swallowed.
void DoFirstTimePost(const QString &URL, const QString &programName, const QString &version,
                     int timeoutMs = 10000);
