#pragma once
// Text that is kept beyond the read of a file must own its characters. A
// QString::fromRawData view (the lines of a loaded file are such views) stays
// a view through everything Qt hands back unchanged: a plain copy, mid(0,
// size()), left(size()), trimmed() of trimmed text, case mapping that changes
// nothing. Anything that keeps text (model fields, registries, the clipboard)
// takes it through OwnedText, so no view gets past it.
#include <QString>
#include <utility>

namespace rtl {

// Whether s has characters of its own (heap text, possibly shared) rather
// than pointing into memory it does not keep alive (a view or a literal).
inline bool OwnsItsText(const QString &s) { return s.data_ptr().isMutable() || s.isEmpty(); }

// The same text, owning its characters: a view is copied, text that already
// owns its characters is shared as it is (no copy). Empty text stays null or
// empty as it was, but keeps no address into a view.
inline QString OwnedText(const QString &s)
{
    if (s.data_ptr().isMutable()) return s;
    if (s.isEmpty()) return s.isNull() ? QString() : QStringLiteral("");
    return QString(s.constData(), s.size());
}
inline QString OwnedText(QString &&s)
{
    if (s.data_ptr().isMutable()) return std::move(s);
    return OwnedText(std::as_const(s));
}

} // namespace rtl
