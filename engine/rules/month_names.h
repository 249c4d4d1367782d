#pragma once
// English month names, used by TDateHelper::LocateMonth and date conversion.
#include <QStringView>
#include <array>

extern const std::array<QStringView, 12> EnglishShortMonthNames; // "Jan" .. "Dec"
extern const std::array<QStringView, 12> EnglishLongMonthNames;  // "January" .. "December"
