// Form posts against a server this test runs on 127.0.0.1: the exact
// request, the reply, and every way the exchange can fail.
#include "platform/http_post.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {
// One HTTP request as the server received it.
struct Request {
    // The request line, with the trailing carriage return removed.
    QByteArray Line;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // Names are compared without regard to case. A missing header gives "<absent>", which differs
    // from any expected value and appears in the failure message.
    QByteArray Header(const QByteArray &name) const
    {
        for (const auto &h : Headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
        return QByteArray("<absent>");
    }
};

// Answers each request with a fixed response, or never answers, or hangs up.
class LocalServer : public QObject {
public:
    // Answer replies and closes the connection, Silent keeps it open and never replies, and HangUp
    // aborts it after reading the request.
    enum class Mode { Answer, Silent, HangUp };

    // The default reply is a 200 with the two-byte body "ok".
    explicit LocalServer(Mode mode = Mode::Answer, QByteArray response = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
        : FMode(mode), FResponse(std::move(response))
    {
        // Listening on the loopback address without a port lets the system pick a free one, which
        // Url reads back.
        QVERIFY(FServer.listen(QHostAddress::LocalHost));
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = FServer.nextPendingConnection()) {
                // Each accepted socket is parented to the server object, so it lives until the
                // server is destroyed, and each chunk of arriving data is fed to Read.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            }
        });
    }
    QString Url(const QString &path = QStringLiteral("/notice")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
    }
    const QList<Request> &Requests() const { return FRequests; }

private:
    void Read(QTcpSocket *socket)
    {
        // All data from every socket is gathered in one buffer until the blank line that ends the
        // headers has arrived.
        FPending += socket->readAll();
        const qsizetype end = FPending.indexOf("\r\n\r\n");
        if (end < 0) return;
        Request r;
        // Splitting on "\n" leaves a "\r" at the end of each line, which trimming removes.
        const QList<QByteArray> lines = FPending.left(end).split('\n');
        r.Line = lines.value(0).trimmed();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Only lines with a colon after at least one character count as headers.
            if (colon > 0) r.Headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        // A missing Content-Length becomes "<absent>", which converts to 0, so the body is taken
        // as empty.
        const qsizetype length = r.Header("Content-Length").toLongLong();
        // The body may arrive in a later chunk. With the blank line at offset 100 and a length of
        // 16, Read waits until 120 bytes are buffered.
        if (FPending.size() < end + 4 + length) return;
        r.Body = FPending.mid(end + 4, length);
        // The buffer is cleared once a whole request has been taken, ready for the next one.
        FPending.clear();
        FRequests.append(r);
        if (FMode == Mode::Answer) {
            socket->write(FResponse);
            socket->disconnectFromHost();
        } else if (FMode == Mode::HangUp) {
            socket->abort();
        }
    }

    QTcpServer FServer;
    Mode FMode;
    QByteArray FResponse;
    QByteArray FPending;
    QList<Request> FRequests;
};

// Pairs go through SetFormValue, the function whose rules formBody checks, so a repeated or empty
// name is replaced or removed while the list is being built.
QStringList Params(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QStringList list;
    for (const auto &p : pairs) SetFormValue(list, QString::fromUtf8(p.first), QString::fromUtf8(p.second));
    return list;
}
} // namespace

class TestHttpPost : public QObject {
    Q_OBJECT
private slots:
    void formBody_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QByteArray>("body");
        // The expected bodies show the rules: each pair ends in "&", an empty value drops the
        // name, and a name differing only in case replaces the earlier one in its place.
        QTest::newRow("blank sent unchanged, & after the last pair")
            << Params({{"a", "1"}, {"b", "two words"}}) << QByteArray("a=1&b=two words&");
        QTest::newRow("empty list, empty body") << QStringList() << QByteArray();
        QTest::newRow("empty value leaves the name out") << Params({{"a", "1"}, {"b", ""}, {"c", "3"}})
                                                         << QByteArray("a=1&c=3&");
        QTest::newRow("setting a name again replaces it in place")
            << Params({{"a", "1"}, {"b", "2"}, {"A", "x"}}) << QByteArray("A=x&b=2&");
        QTest::newRow("setting a name empty removes it") << Params({{"a", "1"}, {"b", "2"}, {"a", ""}})
                                                         << QByteArray("b=2&");
        // "ç" is the two UTF-8 bytes C3 A7, and the "&" and "=" inside the value are sent as they
        // are.
        QTest::newRow("no percent-encoding, UTF-8 bytes") << Params({{"q", "a&b=ç"}})
                                                          << QByteArray("q=a&b=\xC3\xA7&");
    }
    void formBody()
    {
        QFETCH(QStringList, parameters);
        QFETCH(QByteArray, body);
        QCOMPARE(FormBody(parameters), body);
    }

    void postSendsTheForm()
    {
        LocalServer server;
        QString reply = "untouched";
        QVERIFY(DoHTTPPostResponse(server.Url(), Params({{"a", "1"}, {"b", "two words"}}), reply, 5000));
        QCOMPARE(reply, QString("ok"));
        QCOMPARE(server.Requests().size(), 1);
        const Request &r = server.Requests().first();
        QCOMPARE(r.Line, QByteArray("POST /notice HTTP/1.1"));
        QCOMPARE(r.Header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=UTF-8"));
        QCOMPARE(r.Header("Accept-Charset"), QByteArray("UTF-8"));
        // 16 is the length of "a=1&b=two words&": 4 bytes for "a=1&" and 12 for the rest.
        QCOMPARE(r.Header("Content-Length"), QByteArray("16"));
        QCOMPARE(r.Body, QByteArray("a=1&b=two words&"));
    }

    void replyIsReadAsUtf8WhateverTheServerDeclares()
    {
        // The server declares ISO-8859-1 but sends the UTF-8 bytes of "café", five bytes in all,
        // so only a UTF-8 reading gives the four-character word.
        LocalServer server(LocalServer::Mode::Answer,
                           "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=ISO-8859-1\r\n"
                           "Content-Length: 5\r\n\r\ncaf\xC3\xA9");
        QString reply;
        QVERIFY(DoHTTPPostResponse(server.Url(), {}, reply, 5000));
        QCOMPARE(reply, QStringLiteral("café"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("server error status") << "500";
        QTest::newRow("not found") << "404";
        QTest::newRow("redirect is not followed") << "302";
        QTest::newRow("refused port") << "refused";
        QTest::newRow("server hangs up without a reply") << "hangup";
        QTest::newRow("server never answers") << "silent";
        QTest::newRow("not a URL") << "bad-url";
    }
    void failures()
    {
        QFETCH(QString, situation);
        std::unique_ptr<LocalServer> server;
        QString url;
        // A port that was just listened on and then closed has no listener, so a connection to it
        // is refused.
        if (situation == "refused") {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            url = QStringLiteral("http://127.0.0.1:%1/notice").arg(probe.serverPort());
            probe.close();
        } else if (situation == "bad-url") {
            url = "::not a url::";
        } else {
            // hangup and silent pick their own modes, and every other situation answers with the
            // status code it names.
            const auto mode = situation == "hangup"   ? LocalServer::Mode::HangUp
                              : situation == "silent" ? LocalServer::Mode::Silent
                                                      : LocalServer::Mode::Answer;
            // The status line carries the situation as its code, for example "HTTP/1.1 500
            // Status", and a Content-Length of 4 matches the "body" added below. In hangup and
            // silent mode this response is never sent.
            QByteArray response = "HTTP/1.1 " + situation.toLatin1() + " Status\r\nContent-Length: 4\r\n";
            // The 302 points to port 1 on the loopback address, and the post must still fail
            // rather than follow it.
            if (situation == "302") response += "Location: http://127.0.0.1:1/elsewhere\r\n";
            server = std::make_unique<LocalServer>(mode, response + "\r\nbody");
            url = server->Url();
        }
        // On failure the reply must stay exactly as it was. The short timeout of 500 keeps the
        // silent case quick, and DoHTTPPost must report the same failure.
        QString reply = "untouched";
        QCOMPARE(DoHTTPPostResponse(url, Params({{"a", "1"}}), reply, 500), false);
        QCOMPARE(reply, QString("untouched"));
        QCOMPARE(DoHTTPPost(url, Params({{"a", "1"}}), 500), false);
        // The install notice swallows the same failure.
        DoFirstTimePost(url, "Corvanet", "3.0.0.1", 500);
    }

    void installNotice_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QByteArray>("body");
        // The fields are expected in the order app, version, installed, os, and an empty version
        // drops its pair, as in the formBody rules.
        QTest::newRow("with version") << "3.0.0.1-beta" << QByteArray("app=Corvanet&version=3.0.0.1-beta&installed=1&os=mac&");
        QTest::newRow("empty version is left out") << "" << QByteArray("app=Corvanet&installed=1&os=mac&");
    }
    void installNotice()
    {
        QFETCH(QString, version);
        QFETCH(QByteArray, body);
        LocalServer server;
        DoFirstTimePost(server.Url("/corvanet/installed"), "Corvanet", version, 5000);
        QCOMPARE(server.Requests().size(), 1);
        QCOMPARE(server.Requests().first().Line, QByteArray("POST /corvanet/installed HTTP/1.1"));
        QCOMPARE(server.Requests().first().Body, body);
    }
};

// QTEST_GUILESS_MAIN runs without widgets; the event loop alone drives the sockets.
QTEST_GUILESS_MAIN(TestHttpPost)
#include "test_http_post.moc"
