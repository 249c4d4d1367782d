#pragma once
// Whether a sample of a file's bytes holds a statement's own markers, read
// as 8-bit text (UTF-8, Windows-1252, ...) or as UTF-16 without a mark in
// either byte order, in any letter case:
//  - at its start, after a byte-order mark of its own form and blank space
//    (spaces, tabs, line breaks): "OFXHEADER:" (the header of OFX 1),
//    "<?OFX", "<OFX>" or "<OFC>" (the roots the OFX reader starts at); or an
//    XML declaration "<?xml ...?>" followed, after blank space, by one of
//    the last three (OFX 2); or a QIF header line "!Type:", "!Account",
//    "!Option:" or "!Clear:";
//  - further on: one of those header words, or "<?OFX", "<OFX>" or "<OFC>", anywhere
//    (behind a preamble of a mail's or a web server's header lines or of
//    junk, or inside an archive that stores a statement as it is), but only
//    where a statement follows it: text without binary bytes (NUL, controls
//    other than tab, line breaks, vertical tab and form feed, DEL) runs
//    from the marker for 128 characters, or up to a QIF "^" line that ends
//    a first record, or up to the end of the sample; and behind the marker
//    at least one character in eight, and 8 at the least, are ASCII.
// The start is looked at first, so a statement is read in the form it
// begins in; a marker there counts whatever follows it. Pictures, archives,
// programs and random bytes hold none of these words with text behind them
// (a compressed statement's words are compressed too): a picture's text
// chunk or a program's strings holding a marker alone do not make text.
#include "rtl/text_kind.h"

#include <QByteArrayView>
#include <optional>

namespace rtl {

// The form in which the sample holds a statement's markers (Text for 8-bit,
// Utf16LE, Utf16BE), or nothing.
std::optional<TTextKind> StatementMarkersKind(QByteArrayView sample);

} // namespace rtl
