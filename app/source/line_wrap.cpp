#include "source/line_wrap.h"

#include <algorithm>

namespace {
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
} // namespace

void WrapLine(QStringView line, const TTextAdvances &advances, qreal width, std::vector<qsizetype> &starts,
              TWrapBounds &bounds)
{
    const qsizetype n = line.size();
    qsizetype start = 0;
    for (;;) {
        qreal x = 0;
        qsizetype pos = start;
        qsizetype afterBlank = start;
        TTextAdvances::TCluster cluster{start, 0};
        bool forced = false;
        while (pos < n) {
            cluster = advances.Cluster(line, pos, x);
            if (x + cluster.Advance > width) {
                if (pos > start) break;
                forced = true;
            }
            x += cluster.Advance;
            if (IsBlank(line[pos])) afterBlank = cluster.End;
            pos = cluster.End;
        }
        // A cluster that only went in because a row cannot be empty fits no
        // width the rows could be redone at.
        if (!forced) bounds.Fitted = std::max(bounds.Fitted, x);
        if (pos >= n) return;
        bounds.Overflow = std::min(bounds.Overflow, x + cluster.Advance);
        start = IsBlank(line[pos]) || afterBlank == start ? pos : afterBlank;
        starts.push_back(start);
    }
}
