/*
 * Builds form bodies from "name=value" lists and posts them synchronously. DoHTTPPostResponse
 * creates its own network manager, posts, then runs a local event loop that quits on the reply's
 * finished signal or on a single-shot timer, whichever comes first. A unique_ptr owns the reply,
 * so it is deleted on every return. DoHTTPPost and DoFirstTimePost call DoHTTPPostResponse and
 * drop the body.
 */
#include "platform/http_post.h"

#include "rtl/text.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {
// The first "=" ends the name, so values may contain "=": "a=b=c" has name "a" and value "b=c".
qsizetype NameEnd(const QString &entry) { return entry.indexOf(u'='); }

} // namespace

void SetFormValue(QStringList &parameters, const QString &name, const QString &value)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const qsizetype end = NameEnd(parameters[i]);
        // The first matching entry is used; later entries with the same name are left as they are.
        if (end >= 0 && rtl::SameText(QStringView(parameters[i]).left(end), name)) { found = i; break; }
    }
    if (value.isEmpty()) {
        if (found >= 0) parameters.removeAt(found);
    } else if (found >= 0) {
        // The entry is rewritten with the caller's spelling of the name.
        parameters[found] = name + u'=' + value;
    } else {
        parameters.append(name + u'=' + value);
    }
}

QByteArray FormBody(const QStringList &parameters)
{
    QString body;
    for (const QString &entry : parameters) {
        // An entry without "=" has an empty name and an empty value.
        const qsizetype end = NameEnd(entry);
        if (end >= 0)
            body += entry.left(end) + u'=' + entry.mid(end + 1) + u'&';
        else
            body += QStringLiteral("=&");
    }
    // Every entry is followed by "&", including the last: ["a=1", "b=2"] gives "a=1&b=2&".
    return body.toUtf8();
}

bool DoHTTPPostResponse(const QString &URL, const QStringList &parameters, QString &reply, int timeoutMs)
{
    QNetworkAccessManager manager;
    // NoProxy makes the request ignore the system's proxy settings.
    manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    QNetworkRequest request{QUrl(URL)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    request.setRawHeader("Accept-Charset", "UTF-8");
    // With a manual policy a 3xx answer is returned as it is, and the status check then rejects
    // it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> response(manager.post(request, FormBody(parameters)));
    if (!response) return false;

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(response.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // ExcludeUserInputEvents keeps clicks and key presses away from the windows while waiting;
    // other queued events still run.
    if (!response->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Still unfinished here means the deadline fired; abort stops the transfer before the reply is
    // deleted.
    if (!response->isFinished()) {
        response->abort();
        return false;
    }
    if (response->error() != QNetworkReply::NoError) return false;
    // A missing status attribute converts to 0, which fails the range check.
    const int status = response->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) return false;
    // The body is read only on success, so reply is untouched on every failure path.
    reply = QString::fromUtf8(response->readAll());
    return true;
}

bool DoHTTPPost(const QString &URL, const QStringList &parameters, int timeoutMs)
{
    QString ignored;
    return DoHTTPPostResponse(URL, parameters, ignored, timeoutMs);
}

void DoFirstTimePost(const QString &URL, const QString &programName, const QString &version, int timeoutMs)
{
    // Any exception from building or sending the notice is caught here.
    try {
        QStringList parameters;
        SetFormValue(parameters, QStringLiteral("app"), programName);
        SetFormValue(parameters, QStringLiteral("version"), version);
        SetFormValue(parameters, QStringLiteral("installed"), QStringLiteral("1"));
        SetFormValue(parameters, QStringLiteral("os"), QStringLiteral("mac"));
        DoHTTPPost(URL, parameters, timeoutMs);
    } catch (...) {
        // The notice is a courtesy: nothing about it may stop the program.
    }
}
