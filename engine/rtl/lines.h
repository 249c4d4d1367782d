#pragma once
// Splitting text into lines the way statement files need it: a line ends at
// CRLF, LF or CR (old QIF files end lines with CR alone); a final break gives
// no empty last line.
#include <QString>
#include <QStringList>

namespace rtl {

QStringList SplitLines(QStringView text);

// The same lines as views into text (QString::fromRawData): no line gets an
// allocation of its own. The caller keeps text alive and unchanged for as
// long as the list, or any line taken from it, is read.
QStringList SplitLineViews(const QString &text);

} // namespace rtl
