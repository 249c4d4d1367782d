#pragma once
// Whether a sample of a file's bytes begins the way a statement does, read
// as 8-bit text (UTF-8, Windows-1252, ...) or as UTF-16 without a mark in
// either byte order. It does when, after a byte-order mark of its own form
// and blank space (spaces, tabs, line breaks), comes, in any letter case:
//  - OFX: "OFXHEADER:" (the header of OFX 1), "<?OFX" or "<OFX>"; or an
//    XML declaration "<?xml ...?>" followed, after blank space, by one of
//    the last two (OFX 2);
//  - QIF: a header line "!Type:", "!Account", "!Option:" or "!Clear:".
// Only the very start counts: such words further on (a statement stored in
// an archive, "!Type:" among random bytes) make nothing a statement, and a
// statement with a preamble of its own (a mail's header lines) or without
// any header (a bare QIF record) does not count as beginning like one.
// Cheap: it looks at a few dozen characters, however large the sample.
#include "rtl/text_kind.h"

#include <QByteArrayView>
#include <optional>

namespace rtl {

// The form in which the sample begins like a statement (Text for 8-bit,
// Utf16LE, Utf16BE), or nothing.
std::optional<TTextKind> StatementStartKind(QByteArrayView sample);

} // namespace rtl
