#pragma once
// Splitting of delimited text ("comma text"), shared by the keyword lists
// and the date parts.
//  - Items are separated by the delimiter; two delimiters in a row give an
//    empty item, a delimiter at the very end an empty last item, and an empty
//    text no item at all.
//  - An item that begins with a double quote runs to the next double quote
//    that is not doubled (or to the end of the text); a doubled quote inside
//    stands for one, and the enclosing quotes are not part of the item, so a
//    delimiter between them belongs to the item.
//  - Control characters (below U+0020) also end an unquoted item; a run of
//    them is skipped at the start, after an item and after a delimiter, so such
//    a run next to a delimiter counts as one separator. Spaces are ordinary
//    characters here: the callers remove them first.
#include <QChar>
#include <QStringList>
#include <QStringView>

QStringList SplitCommaText(QStringView text, QChar delimiter = u',');
