/*
 * Stores a category's fields as plain get and set pairs with no checks. Each text setter keeps its
 * value through rtl::OwnedText, while the tax flag, budget and row are stored exactly as given.
 */
#pragma once
// One entry of a QIF category list. The receiver of the category callback owns it.
#include "rtl/owned_text.h"

#include <QString>

class TParsedCategory {
public:
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = rtl::OwnedText(v); }
    const QString &Description() const { return FDescription; }
    void SetDescription(const QString &v) { FDescription = rtl::OwnedText(v); }
    const QString &CategoryType() const { return FCategoryType; }
    void SetCategoryType(const QString &v) { FCategoryType = rtl::OwnedText(v); }
    bool Tax() const { return FTax; }
    void SetTax(bool v) { FTax = v; }
    double Budget() const { return FBudget; }
    void SetBudget(double v) { FBudget = v; }
    const QString &TaxSchedule() const { return FTaxSchedue; }
    void SetTaxSchedule(const QString &v) { FTaxSchedue = rtl::OwnedText(v); }
    int Row() const { return FRow; }
    void SetRow(int v) { FRow = v; }

private:
    QString FName;
    QString FDescription;
    // A category whose type is never set reports "E".
    QString FCategoryType = QStringLiteral("E");
    bool FTax = false;
    double FBudget = 0;
    // Backs TaxSchedule and SetTaxSchedule.
    QString FTaxSchedue;
    int FRow = 0;
};
