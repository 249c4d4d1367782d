/*
 * Builds accounts, transactions and split parts for writer tests, and checks written documents
 * against golden files under the writers fixture folder. Parts take the parent's account, so they
 * are listed where the parent is.
 */
#include "writer_support.h"

#include "engine_scope.h"
#include "ofx/writer/ofx_writer.h"

#include <QtTest>
#include <cstdio>

TParsedAccount *NewAccount(const QString &name, const QString &id, const QString &rawType, int typeCode)
{
    auto *A = new TParsedAccount(QStringLiteral("test.ofx"));
    A->SetAccountName(name);
    A->SetAccountID(id);
    A->SetAccountRawType(rawType);
    // A negative code means the raw type is classified instead; a code of zero or more is stored
    // as given.
    A->SetAccountType(typeCode >= 0 ? uint8_t(typeCode) : TParsedAccount::GetAccountType(rawType));
    return A;
}

TParsedTransaction *NewTransaction(TParsedAccount *account, int year, int month, int day, double amount,
                                   const QString &payee, const QString &memo)
{
    auto *T = account ? new TParsedTransaction(account) : new TParsedTransaction();
    // A TDateTime's fraction is the time of day, so adding 13/24 (about 0.5417) puts the
    // transaction at 13:00.
    T->SetDate(rtl::EncodeDate(year, month, day) + 13.0 / 24.0);
    T->SetAmount(amount);
    if (!payee.isEmpty()) T->SetPayee(payee);
    if (!memo.isEmpty()) T->SetMemo(memo);
    return T;
}

TParsedTransaction *AddPart(TParsedTransaction *parent, double amount, const QString &category, const QString &memo)
{
    auto *S = parent->Account() ? new TParsedTransaction(parent->Account()) : new TParsedTransaction();
    parent->AddSplitTransaction(S);
    S->SetSplitAmount(amount);
    if (!category.isEmpty()) S->SetRawCategory(category);
    if (!memo.isEmpty()) S->SetMemo(memo);
    return S;
}

QStringList GoldenLines(const QString &name)
{
    bool ok = false;
    const QStringList lines = ReadStatementLines(FixturePath(QStringLiteral("writers/") + name), &ok);
    // qFail marks the test failed but does not leave this function, so the caller still gets a
    // list to compare.
    if (!ok) QTest::qFail(qPrintable(QStringLiteral("missing golden document ") + name), __FILE__, __LINE__);
    return lines;
}

bool SameAsGolden(const QStringList &written, const QString &name)
{
    const QStringList golden = GoldenLines(name);
    if (written == golden) return true;
    std::fprintf(stdout, "---- written document (%s)\n%s\n---- end\n", qPrintable(name),
                 qPrintable(written.join(u'\n')));
    // Only the lines both documents have are compared here; numbering starts at 1 in the message.
    const qsizetype n = qMin(written.size(), golden.size());
    for (qsizetype i = 0; i < n; ++i)
        if (written[i] != golden[i]) {
            std::fprintf(stdout, "first difference at line %lld:\n  written: %s\n  golden:  %s\n", qlonglong(i + 1),
                         qPrintable(written[i]), qPrintable(golden[i]));
            return false;
        }
    // Every shared line matched, so the documents differ only in length, e.g. "written 10 lines,
    // golden 12".
    std::fprintf(stdout, "written %lld lines, golden %lld\n", qlonglong(written.size()), qlonglong(golden.size()));
    return false;
}

void SelectOfxTarget(const QString &text)
{
    QStringList list;
    TOFXWriter::FillOFXVersions(list);
    // The row index of the text in the filled list is the value passed on; a text not in the list
    // gives -1.
    TOFXWriter::SetOFXVersion(int(list.indexOf(text)));
}

QString ElementValue(const QStringList &lines, const QString &tag)
{
    // Tags match by prefix, so the first line starting with those characters wins. "(none)" tells
    // a missing element from an empty value.
    for (const QString &l : lines)
        if (l.startsWith(tag)) return l.mid(tag.size());
    return QStringLiteral("(none)");
}
