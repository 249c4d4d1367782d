#pragma once
// Module state of the date rules that their source files share; the public
// face is TDateHelper in rules/date_helper.h.

// Year of the clock when the date rules started; the two-digit-year window of
// date conversion is measured from it.
int DateRulesCurrentYear();
