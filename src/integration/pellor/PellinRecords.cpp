// The record access of the kit client: the table and field lists, selecting a table, the typed
// reads and the positioning steps the readers are built from.

#include "integration/pellor/PellinAPI.h"

#include "platform/os/TraceLog.h"

#include <cstring>

std::int32_t CPellinAPI::GetTableId(int logicalTable)
{
    if (logicalTable < 0 || static_cast<std::size_t>(logicalTable) >= TableIds.size())
        throw CPellinInvalidArgument("Pellor table index outside the table list");
    return static_cast<std::int32_t>(TableIds[static_cast<std::size_t>(logicalTable)]);
}

// The typed reads and key writes pass their field through here, so the numbers in the readers are
// logical ones and depend on the field list loaded last.
std::int32_t CPellinAPI::GetFieldId(int logicalField)
{
    if (logicalField < 0 || static_cast<std::size_t>(logicalField) >= FieldIds.size())
        throw CPellinInvalidArgument("Pellor field index outside the field list");
    return static_cast<std::int32_t>(FieldIds[static_cast<std::size_t>(logicalField)]);
}

// Listed fields map to themselves and the rest to kit field 0, so {0, 2} with length 3 gives 0, 0,
// 2. Each index must be below length.
void CPellinAPI::SetFieldList(std::size_t length, std::initializer_list<std::uint32_t> identity)
{
    FieldIds.assign(length, 0);
    for (std::uint32_t index : identity)
        FieldIds[index] = index;
}

void CPellinAPI::LoadCustomerInvoiceFields()
{
    SetFieldList(105, {0, 3, 6, 7, 8, 13, 14, 15, 35, 36, 60, 61, 96, 97, 98, 99});
}

void CPellinAPI::LoadSupplierInvoiceFields()
{
    FieldIds.resize(41);
    for (std::uint32_t i = 0; i < 41; ++i)
        FieldIds[i] = i;
}

void CPellinAPI::LoadFiscalYearFields() { SetFieldList(3, {0, 1, 2}); }

void CPellinAPI::LoadCustomerPaymentFields() { SetFieldList(25, {1, 2, 8, 15, 23, 24}); }

void CPellinAPI::LoadSupplierPaymentFields()
{
    SetFieldList(42, {3, 4, 5, 6, 12, 15, 17, 18, 32, 33, 34, 37, 41});
    // Logical field 8 stands for kit field 9, which is where ReadSupplierPayments gets its amount.
    FieldIds[8] = 9;
}

// Makes a table current. The old record buffer goes back to the kit first; then the field list and
// the new buffer change together, as the ids of one table would misread another.
void CPellinAPI::SelectTable(int logicalTable)
{
    const std::int32_t kitTable = GetTableId(logicalTable);
    if (Data) {
        if (IPellorKit* kit = Kit(PLK_DELETE_STRUCT))
            Status = kit->PlkDeleteStruct(Data);
        // Cleared before the check, so Data no longer points at the deleted buffer whatever
        // CheckError does.
        Data = nullptr;
        CheckError();
    }
    void (CPellinAPI::*loadFields)() = nullptr;
    switch (kitTable) {
    case PLK_TABLE_CUSTOMER_INVOICES: loadFields = &CPellinAPI::LoadCustomerInvoiceFields; break;
    case PLK_TABLE_SUPPLIER_INVOICES: loadFields = &CPellinAPI::LoadSupplierInvoiceFields; break;
    case PLK_TABLE_FISCAL_YEARS: loadFields = &CPellinAPI::LoadFiscalYearFields; break;
    default: return;
    }
    (this->*loadFields)();
    if (IPellorKit* kit = Kit(PLK_CREATE_DATA))
        Data = kit->PlkCreateData(kitTable);
}

// ---- Typed reads ----------------------------------------------------------------------------

bool CPellinAPI::GetString(int field, CString& target)
{
    const std::int32_t id = GetFieldId(field);
    char buffer[kPlkStringSize] = {};
    char* text = buffer;
    if (IPellorKit* kit = Kit(PLK_GET_STR))
        Status = kit->PlkGetStr(Data, id, &text, kPlkStringSize);
    const bool ok = CheckError();
    // The kit may fill all 160 bytes without a closing zero, so the length is bounded. An empty
    // text leaves target as it was; a caller that needs it blank must empty it first.
    const CString value = PlkTextOfBuffer(buffer, sizeof buffer);
    if (!value.IsEmpty())
        target = value;
    return ok;
}

bool CPellinAPI::GetChar(int field, char& target)
{
    const std::int32_t id = GetFieldId(field);
    char* text = &target;
    // Size 1 leaves room for the character alone, so no closing zero is written past target.
    if (IPellorKit* kit = Kit(PLK_GET_STR))
        Status = kit->PlkGetStr(Data, id, &text, 1);
    return CheckError();
}

bool CPellinAPI::GetDate(int field, CPDate& target)
{
    const std::int32_t id = GetFieldId(field);
    // Not valid, not blank, no entered text, the hook run.
    target.SetDate(0, 0, 0);
    std::int32_t dayNumber = 0;
    if (IPellorKit* kit = Kit(PLK_GET_DATE))
        Status = kit->PlkGetDate(Data, id, &dayNumber);
    const bool ok = CheckError();
    if (ok)
        target.SetFromDayNumber(dayNumber);
    return ok;
}

bool CPellinAPI::GetDouble(int field, double& target)
{
    const std::int32_t id = GetFieldId(field);
    double value = 0;
    if (IPellorKit* kit = Kit(PLK_GET_DOUBLE))
        Status = kit->PlkGetDouble(Data, id, &value);
    const bool ok = CheckError();
    // The target changes only on success; GetNumber and GetNumber2 keep to the same rule.
    if (ok)
        target = value;
    return ok;
}

bool CPellinAPI::GetNumber(int field, CNum& target)
{
    double value = 0;
    const bool ok = GetDouble(field, value);
    if (ok)
        target.AssignDouble(value);
    return ok;
}

bool CPellinAPI::GetNumber2(int field, CNum2& target)
{
    double value = 0;
    const bool ok = GetDouble(field, value);
    if (ok)
        target.AssignDouble(value);
    return ok;
}

bool CPellinAPI::GetFlag(int field, bool& target)
{
    const std::int32_t id = GetFieldId(field);
    std::int32_t value = 0;
    if (IPellorKit* kit = Kit(PLK_GET_BOOL))
        Status = kit->PlkGetBool(Data, id, &value);
    const bool ok = CheckError();
    if (ok)
        target = value != 0;
    return ok;
}

// ---- Positioning ----------------------------------------------------------------------------

bool CPellinAPI::SetSortOrder(std::int32_t sortOrder)
{
    if (IPellorKit* kit = Kit(PLK_SET_SORT_ORDER))
        Status = kit->PlkSetSortOrder(Data, sortOrder);
    return CheckError();
}

bool CPellinAPI::First()
{
    if (IPellorKit* kit = Kit(PLK_FIRST))
        Status = kit->PlkFirst(Data);
    if (Status.code == PLK_NO_RECORD)
        return false;
    return CheckError();
}

bool CPellinAPI::ReadNext()
{
    if (IPellorKit* kit = Kit(PLK_NEXT))
        Status = kit->PlkNext(Data);
    // Running out of records is an ordinary answer, so it does not go through CheckError as a
    // failure would.
    if (Status.code == PLK_NO_RECORD)
        return false;
    return CheckError();
}

bool CPellinAPI::FindAtKey()
{
    if (IPellorKit* kit = Kit(PLK_FIND))
        Status = kit->PlkFind(Data);
    if (Status.code == PLK_NOT_FOUND)
        return false;
    // Other codes go to CheckError, so true can come back with a non-zero Status if CheckError
    // accepts it; FindNumber tests the code as well.
    if (Status.code != 0)
        return CheckError();
    return true;
}

// The key is written into logical field 0 of the record buffer, and FindAtKey then searches with
// that buffer. Whatever the buffer held there before is overwritten.
bool CPellinAPI::FindDouble(double value)
{
    const std::int32_t id = GetFieldId(0);
    if (IPellorKit* kit = Kit(PLK_SET_DOUBLE))
        Status = kit->PlkSetDouble(Data, id, value);
    CheckError();
    return FindAtKey();
}

bool CPellinAPI::FindNumber(int field, const CNum& number)
{
    // The scaled value counts millionths: 12345000000 becomes 12345.0. Whole numbers of this size
    // are exact in a double, which the comparison at the end relies on.
    const double value = static_cast<double>(number.GetScaled()) / 1000000.0;
    const std::int32_t id = GetFieldId(field);
    if (IPellorKit* kit = Kit(PLK_SET_DOUBLE))
        Status = kit->PlkSetDouble(Data, id, value);
    CheckError();
    if (!FindAtKey() || Status.code != 0)
        return false;
    // A kit positions on the next greater key when none is equal: only the same key counts.
    double found = 0;
    // Asked for 12345, a kit standing on 12350 gives false.
    return GetDouble(field, found) && found == value;
}

// The kit's answer is not stored, so a missing sub-record shows as null and leaves Status as it
// was.
PlkHandle CPellinAPI::GetSubRecord(std::int32_t index)
{
    PlkHandle sub = nullptr;
    if (Library && m_functions[PLK_GET_DATA])
        Library->PlkGetData(Data, kPlkSubRecordField, index, &sub);
    return sub;
}

// Puts a second buffer in place of the current one and returns the current handle, which the
// caller must hand to EndTemporaryTable. The field list is not touched here; the caller loads the
// one for the new table.
PlkHandle CPellinAPI::BeginTemporaryTable(std::int32_t kitTable)
{
    PlkHandle kept = Data;
    Data = nullptr;
    if (IPellorKit* kit = Kit(PLK_CREATE_DATA))
        Data = kit->PlkCreateData(kitTable);
    return kept;
}

// Data and the field list go back before the delete, so the client is on its old table again even
// when there is no buffer to delete or the delete fails.
void CPellinAPI::EndTemporaryTable(PlkHandle kept, PlkHandle temporary, void (CPellinAPI::*reloadFields)())
{
    Data = kept;
    (this->*reloadFields)();
    if (!temporary)
        return;
    if (IPellorKit* kit = Kit(PLK_DELETE_STRUCT))
        Status = kit->PlkDeleteStruct(temporary);
    CheckError();
}

// Gives the rate for a single currency unit: a kit rate of 950 with unit 100 is 9.5. A failed or
// zero unit leaves the kit rate undivided. A failed rate gives 1 and sets rateFieldFailed, which
// makes later calls answer 1 at once.
CNum6 CPellinAPI::ReadCurrencyRate(int rateField, int unitField, bool& rateFieldFailed)
{
    CNum6 rate;
    if (rateFieldFailed) {
        rate.AssignDouble(1.0);
        return rate;
    }
    // A failed read has a fallback here, so reporting is off meanwhile; the caller's setting is
    // put back rather than assumed to be on.
    const bool report = ReportErrors;
    ReportErrors = false;
    double value = 1.0;
    double kitRate = 0;
    if (!GetDouble(rateField, kitRate)) {
        rateFieldFailed = true;
    } else {
        double unit = 0;
        value = GetDouble(unitField, unit) && unit != 0 ? kitRate / unit : kitRate;
    }
    ReportErrors = report;
    // A value that is not finite gives the error state, and so no conversion.
    rate.AssignDouble(value);
    return rate;
}
