#pragma once
// Runs the reader entry on lines and keeps what a receiver would see: the
// progress calls, the delivered transactions (owned here, released when the
// capture goes) and the accounts the read left in the registry. Declare it
// inside an EngineScope so it is released before the registry.
#include "model/account.h"
#include "model/transaction.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct ReadCapture {
    int Result = 0;
    std::vector<std::pair<int, int>> Progress; // (loadmode, progress)
    std::vector<std::unique_ptr<TParsedTransaction>> Delivered;
    std::vector<TParsedAccount *> Accounts;

    // goOn decides the answer to each progress call (all "go on" without it).
    static ReadCapture Run(const QStringList &lines, const QString &filename,
                           const std::function<bool(int loadmode, int progress)> &goOn = {});
    // Lines of a file read as the program reads it; fails the test when missing.
    static ReadCapture RunFile(const QString &path, const QString &filename = QString());

    TParsedTransaction *Item(size_t i) const { return i < Delivered.size() ? Delivered[i].get() : nullptr; }
};

// One transaction / account as a short line, for comparing whole rows.
QString DescribeTransaction(const TParsedTransaction &t);
QString DescribeAccount(const TParsedAccount &a);
// Every account and transaction of a capture, in order.
QStringList DescribeRead(const ReadCapture &c);
