#pragma once
// The transaction grid's column header. A caption wider than its column is
// cut at its end with "…" (the view's text elide mode; Qt's own header only
// clips, and a centred caption then loses both ends), so the start of the
// caption stays readable; the column keeps its width. The whole caption is
// the model's tooltip for the section. Sections are not highlighted for the
// selection: with whole rows selected every caption would turn bold and no
// longer fit the room it was cut to.
#include <QHeaderView>

class TGridHeader : public QHeaderView {
public:
    explicit TGridHeader(QWidget *parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
};
