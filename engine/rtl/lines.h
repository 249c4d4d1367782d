#pragma once
// Splitting text into lines the way statement files need it: a line ends at
// CRLF, LF or CR (old QIF files end lines with CR alone); a final break gives
// no empty last line.
#include <QString>
#include <QStringList>

namespace rtl {

QStringList SplitLines(QStringView text);

} // namespace rtl
