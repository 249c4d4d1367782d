/*
 * Builds the widgets of the mapping rows and tags their controls through a dynamic "Tag" property,
 * which ControlTag reads back so a change handler can find its row. Account rows live in a scroll
 * area whose content has a vertical box layout ending in a stretch. CreateAccountMappingLabel
 * inserts at index 0 and CreateAccountMappingRow inserts just before the stretch, so the heading
 * stays on top and rows keep the order they were made in. Column rows are added directly to the
 * host's box layout.
 */
#include "mapping/mapping_rows.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVariant>
#include <cmath>

namespace {
const char *const kTagProperty = "Tag";

// Only valid for boxes made by CreateAccountMappingBox, whose content widget has a QVBoxLayout;
// callers use the result without a null check.
QBoxLayout *ContentLayout(QScrollArea *box) { return qobject_cast<QBoxLayout *>(box->widget()->layout()); }
} // namespace

void SetControlTag(QObject *control, int tag) { control->setProperty(kTagProperty, tag); }

int ControlTag(const QObject *control)
{
    // A null control gets -1, the same as a control that was never tagged.
    if (!control) return -1;
    bool ok = false;
    // The ok flag tells a missing property, which gives an invalid QVariant, from a real tag of 0.
    const int tag = control->property(kTagProperty).toInt(&ok);
    return ok ? tag : -1;
}

QScrollArea *CreateAccountMappingBox(QWidget *host)
{
    auto *box = new QScrollArea(host);
    box->setObjectName(QStringLiteral("ScrollboxMap"));
    // With a resizable content widget and no horizontal bar, rows follow the viewport's width and
    // never scroll sideways.
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget(box);
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Rows stack from the top; the stretch takes the space below them.
    rows->addStretch(1);
    box->setWidget(content);
    // On a host without a box layout the scroll area is only parented, not laid out.
    if (auto *hostLayout = qobject_cast<QBoxLayout *>(host->layout())) hostLayout->addWidget(box, 1);
    return box;
}

QLabel *CreateAccountMappingLabel(QScrollArea *box)
{
    auto *label = new QLabel(box->widget());
    label->setObjectName(QStringLiteral("AccountMappingLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(4, 4, 8, 0);
    ContentLayout(box)->insertWidget(0, label);
    return label;
}

TAccountMappingRow CreateAccountMappingRow(QScrollArea *box, const QString &accountLabel, int tag)
{
    TAccountMappingRow r;
    r.Row = new QWidget(box->widget());
    auto *stack = new QVBoxLayout(r.Row);
    stack->setContentsMargins(6, 2, 2, 2);
    stack->setSpacing(0);

    auto *caption = new QLabel(accountLabel, r.Row);
    caption->setContentsMargins(0, 0, 4, 0);
    r.Edit = new QLineEdit(r.Row);
    r.Combo = new QComboBox(r.Row);
    SetControlTag(r.Edit, tag);
    SetControlTag(r.Combo, tag);
    stack->addWidget(caption);
    stack->addWidget(r.Edit);
    stack->addWidget(r.Combo);
    // The fixed height is the three size hints plus 2, for example 15 + 22 + 24 + 2 = 63.
    r.Row->setFixedHeight(caption->sizeHint().height() + r.Edit->sizeHint().height() +
                          r.Combo->sizeHint().height() + 2);

    // Below the rows already there, above the closing stretch.
    QBoxLayout *rows = ContentLayout(box);
    // count() - 1 is the stretch's index: with the heading and two rows, count is 4 and the new
    // row goes in at index 3.
    rows->insertWidget(rows->count() - 1, r.Row);
    return r;
}

int CaptionWidth(const QWidget *host, const QStringList &captions)
{
    const QFontMetricsF metrics(host->font());
    qreal widest = 0;
    // Widths are measured in fractional pixels, for example 28.6 for "Date" and 47.3 for "Amount"
    // give 47 after truncation; an empty list stays at 0.
    for (const QString &caption : captions) widest = std::max(widest, metrics.horizontalAdvance(caption));
    return int(std::trunc(widest));
}

QWidget *CreateColumnMappingRow(QWidget *host, const QString &caption, int labelWidth, int tag)
{
    auto *row = new QWidget(host);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(2, 2, 2, 2);
    line->setSpacing(0);

    auto *label = new QLabel(caption, row);
    // Every column row built with the same labelWidth gets labels of equal width, so their combo
    // boxes line up.
    label->setFixedWidth(labelWidth + 10);
    label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    auto *choice = new QComboBox(row);
    // Being the only entry, index 0 maps the column to nothing until other entries are added.
    choice->addItem(QStringLiteral("Do not use"));
    choice->setCurrentIndex(0);
    choice->setMaxVisibleItems(20);
    SetControlTag(choice, tag);

    line->addWidget(label);
    line->addSpacing(4);
    // Stretch factor 1 gives the combo box all the width the label and spacing leave.
    line->addWidget(choice, 1);
    row->setFixedHeight(choice->sizeHint().height() + 2);

    if (auto *hostLayout = qobject_cast<QBoxLayout *>(host->layout())) hostLayout->addWidget(row);
    return row;
}
