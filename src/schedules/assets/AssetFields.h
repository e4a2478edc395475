#pragma once

// Small field helpers the fixed-asset schedules share: page ids, the import mark's value, a
// value set with its change hook, emptied dates and the account of an account field.

#include "schedules/framework/AssetImport.h"
#include "schedules/framework/BlkData2Multi.h"

#include <vector>

namespace assetfields {

inline int Id(int page, int local)
{
    return page * kPageIdStep + local;
}

// True for a value of exactly 1 (the import mark set).
inline bool IsOne(const CNum& n)
{
    return n.GetState() == NUM_VALUE && n.GetScaled() == 1000000;
}

template <class Field, class Value>
void Put(Field& field, const Value& value)
{
    field = value;
    field.OnValueChanged();
}

inline void EmptyDate(CBlkDate& date)
{
    date = CPDate();
    date.OnValueChanged();
}

// The account of a long field: 0 for an empty or failed one.
inline int AccountOf(const CBlkLongE& field)
{
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

// True when the record was claimed by a creator of the type for the creator's asset account.
inline bool TakesRecord(const CImportValues* record, const CBlk2Create& creator, int typeIndex)
{
    return record && record->m_creator && record->m_creator->GetTypeIndex() == typeIndex &&
           record->Account(IMP_ACC_ASSET) == creator.GetAccount();
}

// The import mark's value: 1 when on, else 0.
CNum0 ImportMark(bool on);

// Asks before the first change of a schedule filled from the register; true on "OK".
bool ConfirmChangeOfImported();

// Checks every record of the group from start on that a schedule of the type would take, before
// anything is written; a failing record gives the refusal message and false.
bool ImportGroupPasses(const std::vector<const CImportValues*>& records, size_t start, const CBlk2Create& creator,
                       int typeIndex);

} // namespace assetfields
