#pragma once
// The controls of the mapping rows: one row per account (target identifier
// and target type) in a scroll box of the output panel, and one row per
// transaction column (a choice of use) in the option column.
//
// Rows are plain widgets parented to their container; the caller decides
// who else holds them. The edit and combo boxes of a row carry the row's
// number as their tag (ControlTag), which is how the change handlers find
// the row's account.
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QScrollArea;
class QWidget;

// A control's tag: the number given with SetControlTag, or -1 without one.
void SetControlTag(QObject *control, int tag);
int ControlTag(const QObject *control);

// The vertical scroll box for the account rows, filling what the host's
// layout leaves (the host must have a box layout).
QScrollArea *CreateAccountMappingBox(QWidget *host);
// The empty, centred heading above every account row.
QLabel *CreateAccountMappingLabel(QScrollArea *box);

struct TAccountMappingRow {
    QWidget *Row = nullptr;
    QLineEdit *Edit = nullptr;
    QComboBox *Combo = nullptr;
};
// Appends a row below the rows already in the box: the account's label above
// an empty edit box and a combo box without entries, both tagged with tag.
// The row is parented to the box's content; no signal is connected.
TAccountMappingRow CreateAccountMappingRow(QScrollArea *box, const QString &accountLabel, int tag);

// The width the column-row labels take: the widest caption in the host's
// font, cut to whole pixels; 0 for none.
int CaptionWidth(const QWidget *host, const QStringList &captions);
// Appends a column row to the host's box layout: a combo box offering only
// "Do not use" (selected), tagged with tag, behind a label of the caption
// labelWidth + 10 wide with its text at the trailing edge.
QWidget *CreateColumnMappingRow(QWidget *host, const QString &caption, int labelWidth, int tag);
