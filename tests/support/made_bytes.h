#pragma once
// File contents made by the tests, the same on every run and platform.
#include <QByteArray>
#include <QString>

// Bytes that are no text at all: what a file of random content (or an
// encrypted or compressed one) looks like.
QByteArray RandomBytes(qsizetype size, unsigned seed = 20240601);

// The text's UTF-16 code units in either byte order, without a byte-order mark.
QByteArray Utf16Bytes(const QString &text, bool littleEndian);
