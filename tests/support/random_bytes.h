#pragma once
// Bytes that are no text at all, the same on every run and platform: what a
// file of random content (or an encrypted or compressed one) looks like.
#include <QByteArray>

QByteArray RandomBytes(qsizetype size, unsigned seed = 20240601);
