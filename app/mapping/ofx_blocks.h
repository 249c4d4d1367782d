#pragma once
// The OFX message-set block of the loaded transactions whose accounts have
// one of a set of type codes, as the OFX writer writes them.
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TParsedTransaction;

// Walks the transactions in order and appends to OFXLines:
//   the message-set header (before the first transaction written),
//   per run of transactions of one account its header, records and footer,
//   the message-set footer,
//   and, when investment transactions were written, the security list block
//   with each of their securities once (keyed by type and identifier,
//   compared without regard to letter case).
// A transaction with neither money in nor money out is skipped and not
// counted. Every other transaction first applies its account's mapping: a
// non-empty TargetAccountRawType replaces the account's type code, a
// non-empty TargetAccountID its AccountID (lasting changes of the account).
// It is then skipped unless its account's type code is in ATypes; otherwise
// TransactionCounter grows by one, and once it exceeds a TransactionLimit
// above 0 the walk stops without writing that transaction (so the counter
// ends one above the limit). With nothing written, nothing at all is
// appended. Transactions without an account are skipped.
// The securities gathered belong to this call and are released on every
// path; an error raised by the writer passes to the caller.
void PrepareOFXAccountTypeBlocks(const std::vector<std::unique_ptr<TParsedTransaction>> &transactions,
                                 QStringList &OFXLines, const std::vector<uint8_t> &ATypes, int TransactionLimit,
                                 int &TransactionCounter);
