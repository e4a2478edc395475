/*
 * Guards imported schedules against unnoticed edits, with page 0 holding the mark that decides and
 * the other pages following it.
 */
#include "schedules/assets/ImportMarkedSchedule.h"

#include "schedules/assets/AssetFields.h"

using namespace assetfields;

bool CImportMarkedSchedule::CanModify(int id, int flag)
{
    if (!CBlkData2::CanModify(id, flag))
        return false;
    if (IsPageHeaderFieldId(id))
        return true;
    CBlkNum0* mark = ImportFlag(0);
    if (!mark || !IsOne(*mark))
        return true;
    if (!ConfirmChangeOfImported())
        return false;
    // The mark is off on all pages before the recalculation runs, so Calculate already works on an
    // unmarked schedule.
    Put(*mark, CNum0());
    PropagateImportFlag();
    Calculate(0, 0);
    return true;
}

bool CImportMarkedSchedule::IsImported()
{
    const CBlkNum0* mark = ImportFlag(0);
    return mark && IsOne(*mark);
}

void CImportMarkedSchedule::SetImported(bool flag)
{
    CBlkNum0* mark = ImportFlag(0);
    if (!mark)
        return;
    Put(*mark, ImportMark(flag));
    PropagateImportFlag();
}

void CImportMarkedSchedule::PropagateImportFlag()
{
    const CBlkNum0* first = ImportFlag(0);
    if (!first)
        return;
    const bool imported = IsOne(*first);
    // Dereferenced unchecked: every page below GetPageCount must supply a mark.
    for (int i = 0; i < GetPageCount(); ++i)
        Put(*ImportFlag(i), ImportMark(imported));
}
