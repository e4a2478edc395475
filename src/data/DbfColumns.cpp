/*
 * Every reader takes the trimmed field text from CDbfReader::GetFieldValue and touches the
 * caller's value only once that has succeeded.
 */
#include "data/DbfColumns.h"

#include "data/DbfFile.h"
#include "data/DbfReader.h"
#include "data/RowText.h"
#include "values/Num.h"
#include "values/StrUtil.h"

bool ReadOemColumn(CDbfReader& table, int& record, const char* column, CString& value)
{
    // GetFieldValue empties its text argument even when it fails, so reading straight into value
    // would wipe the caller's default.
    CString text;
    if (!table.GetFieldValue(record, column, text))
        return false;
    if (!table.IsAnsiCodePage())
        OemToAnsiInPlace(text);
    value = text;
    return true;
}

bool ReadOemColumn(CDbfReader& table, int& record, const char* column, CRowText& value)
{
    CString text;
    if (!ReadOemColumn(table, record, column, text))
        return false;
    // Assigned after the conversion in the CString overload, so both overloads deliver the same
    // text.
    value = text;
    return true;
}

bool ReadIntegerColumn(CDbfReader& table, int& record, const char* column, int& value)
{
    CString text;
    if (!table.GetFieldValue(record, column, text))
        return false;
    value = TableInteger(text);
    return true;
}

void ReadAmountColumn(CDbfReader& table, int& record, const char* column, CNum2& amount, char groupChar)
{
    CString text;
    if (table.GetFieldValue(record, column, text))
        amount.ParseText(text, '.', groupChar);
}
