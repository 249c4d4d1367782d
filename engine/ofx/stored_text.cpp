#include "ofx/stored_text.h"

#include "rtl/shown_text.h"
#include "rtl/text.h"

namespace ofx {

QString StoredText(QString value)
{
    if (!rtl::HasUnprintableChar(value)) [[likely]]
        return value;
    return rtl::Trim(rtl::BlankUnprintable(value));
}

} // namespace ofx
