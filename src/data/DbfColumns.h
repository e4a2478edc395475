#pragma once

// Reading one column of one record of a dBase table into a program value. Each reader leaves
// the value as it was when the table has no such column (or no such record), so a table of an
// older layout keeps the defaults of the columns it lacks.
//
// `record` is the record counter of the table's reader: a read steps it over deleted records,
// which keeps every column of one pass on the same record.

#include "platform/text/String.h"

class CDbfReader;
class CRowText;
class CNum2;

// A text column, converted from the OEM code page unless the table declares Windows ANSI.
// False when the column is missing.
bool ReadOemColumn(CDbfReader& table, int& record, const char* column, CString& value);
bool ReadOemColumn(CDbfReader& table, int& record, const char* column, CRowText& value);

// A whole-number column as the C library reads it. False when the column is missing.
bool ReadIntegerColumn(CDbfReader& table, int& record, const char* column, int& value);

// An amount column, stored with "." as its decimal character; `groupChar` is the group
// character the table's amounts may carry (NUMCHAR_NONE, NUMCHAR_SETTING or the character).
void ReadAmountColumn(CDbfReader& table, int& record, const char* column, CNum2& amount, char groupChar);
