/*
 * Guards the filling and changing of asset schedules from imported records. ImportGroupPasses runs
 * through the group without writing, so one refused record stops the import before a schedule is
 * half filled.
 */
#include "schedules/assets/AssetFields.h"

#include "schedules/assets/AssetStrings.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace assetfields {

CNum0 ImportMark(bool on)
{
    CNum0 value;
    // The scaled form counts millionths, so 1000000 is the value 1.
    value.SetScaled(on ? 1000000 : 0, false, 0);
    return value;
}

bool ConfirmChangeOfImported()
{
    // Any answer other than 1 counts as a refusal.
    return PMessageBoxQuestion(LoadResString(IDS_ASSET_IMPORT_QUESTION), LoadResString(IDS_ASSET_OK_CANCEL), 2, 2) == 1;
}

bool ImportGroupPasses(const std::vector<const CImportValues*>& records, size_t start, const CBlk2Create& creator,
                       int typeIndex)
{
    for (size_t i = start; i < records.size(); ++i) {
        // Records for another type or account are skipped, so a group with none to take passes.
        if (!TakesRecord(records[i], creator, typeIndex))
            continue;
        CString tag, text;
        if (!CheckImportValues(*records[i], tag, text)) {
            PMessageBoxWarning(StrFormat(LoadResString(IDS_ASSET_IMPORT_REFUSED), records[i]->Text(IMP_ASSET_NUMBER),
                                         tag, text),
                               LoadResString(IDS_ASSET_OK), 1, -1);
            return false;
        }
    }
    return true;
}

} // namespace assetfields
