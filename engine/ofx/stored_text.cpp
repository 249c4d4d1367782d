#include "ofx/stored_text.h"

#include "rtl/text.h"

namespace ofx {

QString BlankedAndTrimmed(QStringView value)
{
    return rtl::Trim(rtl::BlankUnprintable(value.toString()));
}

} // namespace ofx
