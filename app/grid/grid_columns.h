#pragma once
// The transaction grid's columns: the captions it shows, in column order.
// A caption's place in this list is its column number, which the grid's
// set-up stores in the caption's TransactionColumnIndex byte.
#include <QStringView>
#include <array>

inline constexpr int kGridColumnCount = 39;

const std::array<QStringView, kGridColumnCount> &GridColumnCaptions();
