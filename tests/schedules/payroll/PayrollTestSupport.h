#pragma once

// The rates file of the payroll tests: two years, the second with another youth rate. Apart
// from the full rate and the special payroll tax these are test values, not rates of a year.

inline const char* const kFixture =
    "#Text \"Arbetsgivaravgifter\"\r\n"
    "#ARBETGIVARAVGIFTER 2009 0.314200\r\n"
    "#ARBETGIVARAVGIFTER8288 2009 0.150000\r\n"
    "#ARBETGIVARAVGIFTER38 2009 0.100000\r\n"
    "#ARBETSGIVARAVGIFTERUTL 2009 0.250000\r\n"
    "#ARBETSGIVARAVGIFTERUTLEJ26 2009 0.200000\r\n"
    "#LÖNESKATT 2009 0.242600\r\n"
    "#ARBETGIVARAVGIFTER 2010 0.314200\r\n"
    "#ARBETGIVARAVGIFTER8288 2010 0.160000\r\n"
    "#ARBETGIVARAVGIFTER38 2010 0.100000\r\n"
    "#ARBETSGIVARAVGIFTERUTL 2010 0.250000\r\n"
    "#ARBETSGIVARAVGIFTERUTLEJ26 2010 0.200000\r\n"
    "#LÖNESKATT 2010 0.242600\r\n";
