#pragma once
// Short one-line texts of transactions, so tests compare whole records as
// strings: "row=1 date=2020-01-02 in=0.00 out=12.50 bal=-12.50 payee=Shop".
// Money has two decimals and "." whatever the locale; texts and investment
// fields appear only when set.
#include <QString>
#include <memory>
#include <vector>

class TParsedTransaction;

QString TransactionText(const TParsedTransaction *t);
// One text per transaction, joined by "\n".
QString TransactionTexts(const std::vector<std::unique_ptr<TParsedTransaction>> &list);
// The split parts of t as "category|memo|amount", joined by ";".
QString SplitPartsText(TParsedTransaction *t);
