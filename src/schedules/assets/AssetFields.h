#pragma once

// Small field helpers the fixed-asset schedules share: page ids, the import mark's value, a
// value set with its change hook, emptied dates and the account of an account field.

#include "schedules/framework/AssetImport.h"
#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/FieldHelpers.h"

#include <vector>

namespace assetfields {

using fieldhelpers::AccountOf;
using fieldhelpers::EmptyDate;
using fieldhelpers::Id;
using fieldhelpers::IsOne;
using fieldhelpers::Put;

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
