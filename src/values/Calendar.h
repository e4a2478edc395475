#pragma once

// Calendar knowledge beyond the date value: month and year lengths, Easter, the Swedish
// public holidays and eves, ISO weeks, and the Swedish names of days and months. The members
// of CPDate that answer weekday, week number and holiday questions are declared in Date.h.

#include "values/Date.h"

// -1 when the year is below 100 or the month not 1 to 12.
int GetDaysInMonth(int year, int month);
// -1 when the year is below 100.
int GetDaysInYear(int year);
// Easter Sunday (Gregorian from 1583 on); no value outside the years 326 to 4099.
CPDate GetEasterSunday(int year);

// Codes of the holidays and eves that GetHolidayDate knows.
enum : int {
    HOLIDAY_EPIPHANY = 1,            // 6 January
    HOLIDAY_GOOD_FRIDAY = 2,
    HOLIDAY_HOLY_SATURDAY = 3,
    HOLIDAY_EASTER_SUNDAY = 4,
    HOLIDAY_EASTER_MONDAY = 5,
    HOLIDAY_MAY_DAY = 6,             // 1 May
    HOLIDAY_ASCENSION = 7,
    HOLIDAY_WHITSUN_EVE = 8,
    HOLIDAY_WHIT_SUNDAY = 9,
    HOLIDAY_WHIT_MONDAY = 10,
    HOLIDAY_MIDSUMMER_EVE = 11,
    HOLIDAY_MIDSUMMER_DAY = 12,
    HOLIDAY_ALL_SAINTS = 13,
    HOLIDAY_CHRISTMAS_EVE = 14,
    HOLIDAY_CHRISTMAS_DAY = 15,
    HOLIDAY_BOXING_DAY = 16,
    HOLIDAY_NEW_YEARS_EVE = 17,
    HOLIDAY_NEW_YEARS_DAY = 18,
    HOLIDAY_MAUNDY_THURSDAY = 19,
    HOLIDAY_EPIPHANY_EVE = 20,
    HOLIDAY_WALPURGIS_EVE = 21,      // 30 April
    HOLIDAY_ASCENSION_EVE = 22,
    HOLIDAY_MIDSUMMER_EVE_EVE = 23,
    HOLIDAY_CHRISTMAS_EVE_EVE = 24,  // 23 December
    HOLIDAY_NEW_YEARS_EVE_EVE = 25,  // 30 December
    HOLIDAY_ASCENSION_FRIDAY = 26,
    HOLIDAY_ALL_SAINTS_EVE = 27,
    HOLIDAY_NATIONAL_DAY = 30,       // 6 June
    HOLIDAY_NATIONAL_DAY_EVE = 31,
};

// The holiday or eve with that code in that year; no value for an unknown code or a year
// without Easter date.
CPDate GetHolidayDate(int code, int year);
// True for the codes whose day has the same date every year.
bool IsFixedDateHoliday(int code);
// The Monday of ISO week `week` of the year; no value when the year has no such week.
CPDate FirstDayOfWeek(int week, int year);

// Swedish abbreviated weekday names, 0 Monday to 6 Sunday; empty for any other index.
CString GetDayNameAbbrev(int index);
// Swedish month names, 1 to 12; empty for any other number.
CString GetMonthName(int month);

// Questions about today's date (from the clock). The weekday and day of the year are -1 when
// today has no value; the day and month then read 31 December (of 1969).
int GetTodayDayOfWeek();
int GetTodayDayOfWeekSundayFirst();
int GetTodayDayOfYear();
int GetTodayDay();
int GetTodayMonth();
