#pragma once
// Helpers for writer tests: accounts and transactions made in the engine's
// registry (released by EngineShutdown), target choice, element values, and
// golden documents.
#include "clock_scope.h"
#include "engine_scope.h"
#include "model/account.h"
#include "model/transaction.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// What a writer test runs in: the engine started, the clock fixed (by default
// at 5 March 2024 14:07:09.123, UTC+1) and the locale snapshot with "."
// decimals; all undone in reverse order.
struct WriterTestScope {
    explicit WriterTestScope(rtl::TDateTime now = DateTimeOf(2024, 3, 5, 14, 7, 9, 123), int offsetSeconds = 3600)
        : clock(now, offsetSeconds)
    {
    }
    EngineScope engine;
    ClockScope clock;
    LocaleScope locale{LocaleScope::Settings(u'.')};
};

// A registered account with the given name, identifier and raw type; the type
// code is what the raw type classifies as unless one is given.
TParsedAccount *NewAccount(const QString &name, const QString &id, const QString &rawType, int typeCode = -1);
// A transaction listed in the account (or in none), dated at 13:00 of the day.
TParsedTransaction *NewTransaction(TParsedAccount *account, int year, int month, int day, double amount,
                                   const QString &payee = QString(), const QString &memo = QString());
// A split part with the given amount, listed in the parent's account as the
// QIF reader lists them, and added to the parent's split list.
TParsedTransaction *AddPart(TParsedTransaction *parent, double amount, const QString &category = QString(),
                            const QString &memo = QString());

// The lines of a golden document under tests/fixtures/writers; fails the
// calling test when the file is missing.
QStringList GoldenLines(const QString &name);
// Compares a written document with its golden one line by line; on a
// difference prints the whole written document, so a reviewed change can be
// taken over as the new golden text.
bool SameAsGolden(const QStringList &written, const QString &name);

// Fills the OFX target list and selects the row with this text.
void SelectOfxTarget(const QString &text);
// The value of the first line that starts with tag, or "(none)".
QString ElementValue(const QStringList &lines, const QString &tag);
