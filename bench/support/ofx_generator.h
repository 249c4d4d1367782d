#pragma once
// Generated OFX statements for the benchmarks: one bank statement of n
// transactions, as a file's bytes (UTF-8).
//  - ManyLines: OFX 1.02 SGML, one element per line, CRLF line ends.
//  - OneLine:   OFX 2.1 XML with closing tags, the whole body on one line.
// Payees and memos come from small pools, as in real statements (the same
// shops and the same bank wording recur); FITIDs are unique; dates advance.
#include <QByteArray>

enum class OfxForm { ManyLines, OneLine };

QByteArray GenerateOfx(int transactions, OfxForm form);
