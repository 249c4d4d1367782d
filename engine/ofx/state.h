#pragma once
// The working state of one OFX-family read: nothing in it outlives the call
// except the accounts and transactions it created (held by the account
// registry) and the securities it registered.
#include "ofx/tags.h"
#include "ofx/value_cache.h"
#include "rtl/datetime.h"

#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TParsedAccount;

namespace ofx {

struct TReadState {
    explicit TReadState(const QString &fileNamePart) : FileNamePart(fileNamePart) {}

    // Given to every account this read creates.
    QString FileNamePart;

    // The value of the pair being handled is a CDATA section's text, to be
    // taken as written (no entity decoding).
    bool ValueIsCData = false;

    // Every account this read created and kept, in creation order (not owned:
    // the registry holds them). The current account is always the last one.
    std::vector<TParsedAccount *> Accounts;
    TParsedAccount *Current = nullptr;

    // Statement state.
    bool InStatement = false;
    bool InCCAcctTo = false;
    bool InLedgerBal = false;
    // Inside a transfer target's account block: its account tags describe
    // the other account and leave the statement's account alone.
    bool InBankAcctTo = false;

    // Security list state.
    bool InSecList = false;
    std::array<QString, 4> Security; // TSecField order: id, id type, name, ticker
    // Keys (upper-cased "TYPE:ID") registered by this read.
    QSet<QString> RegisteredSecurities;

    // Transaction state.
    bool InTransaction = false;
    uint8_t Action = NoAction;
    std::array<QString, SlotCount> Slots;
    uint32_t Filled = 0; // bit i: Slots[i] was given a text since the transaction opened
    int Count = 0; // transactions finished so far

    // Payees recur across hundreds of transactions; types, memos and
    // security identifiers come from a few values.
    TValueCache TypeCache{64}, NameCache{1024}, MemoCache{256}, SecurityCache{256};
    // Dozens of transactions share a posting date: the last date text read
    // and its value.
    QString LastDateText;
    rtl::TDateTime LastDate = 0;
};

} // namespace ofx
