#pragma once
// The tag handler of the OFX-family reader and its parts. Each pair passes
// through the security list, the statement start and close, then (inside a
// statement) the account tags or the transaction handler; outside a
// statement an empty current account is discarded.
#include "ofx/state.h"

#include <QString>
#include <QStringView>

namespace ofx {

// Handles one (tag, value) pair; true asks for the same pair to be handled
// once more (a statement or transaction was closed because a new one starts).
bool HandlePair(TReadState &s, const TTagInfo &info, QStringView value);

// Security list tags (any pair, wherever it stands).
void HandleSecurityTag(TReadState &s, const TTagInfo &info, QStringView value);

// Statement start and close, and the account tags inside a statement.
bool StartStatement(TReadState &s, TStatementKind kind);
void CloseStatement(TReadState &s);
void HandleAccountTag(TReadState &s, const TTagInfo &info, QStringView value);
// Releases the current account when it holds no transactions.
void DiscardEmptyCurrent(TReadState &s);

// A pair inside a statement that is not an account tag; true asks for the
// pair again.
bool HandleTransactionTag(TReadState &s, const TTagInfo &info, QStringView value);
// Turns the open transaction into a TParsedTransaction of the current account.
void FinishTransaction(TReadState &s);

} // namespace ofx
