/*
 * Replaces the overlong names of a fixed set of accounts with the base chart's names and returns
 * how many it replaced; the accounts' other fields stay untouched.
 */
#include "data/KontoHanterare.h"

#include "data/MappingStore.h"

namespace {

// The accounts whose names older base charts made longer than the chart keeps them.
constexpr int kFixedAccounts[] = {1688, 1689, 2253, 2514, 2741, 2749, 2943, 2944,
                                  2951, 2959, 7532, 7550, 7570, 7571, 7572};
constexpr int kLongNameLength = 61;

}  // namespace

int CKontoHanterare::RepairLongAccountNames(const CMappingStore* mapping, int chartType)
{
    if (!mapping || (chartType != 2 && chartType != 3))
        return 0;
    int repaired = 0;
    for (int number : kFixedAccounts) {
        CKonto* account = FindAccount(number);
        // The limit is inclusive: a name of length 61 is replaced, one of length 60 is kept.
        if (!account || account->m_Name.GetLength() < kLongNameLength)
            continue;
        CBaseChartEntry entry;
        if (!mapping->FindBaseAccount(number, entry) || entry.name.IsEmpty())
            continue;
        account->m_Name = entry.name;
        ++repaired;
    }
    return repaired;
}
