/*
 * Totals two columns of amounts and a few further amounts into one result, field 1300, and lets a
 * check box, field 1000, shut off the left column. Calculate first handles what triggered it, the
 * check box or the account, and then recomputes the sums whatever the trigger was. ApplyPeriodMode
 * changes the field flags, the values and the views together, so that they agree on whether the
 * left column is in use.
 */
#include "schedules/vat/BlkMomsSpec.h"

#include "values/StrUtil.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/vat/VatStrings.h"
#include "system/MessageBox.h"

namespace {

constexpr int kLeftColumn[] = {1010, 1030, 1050, 1070, 1140, 1160, 1180, 1220};
constexpr int kInputs[] = {1030, 1040, 1050, 1060, 1070, 1080, 1140, 1150, 1160, 1170,
                           1180, 1190, 1220, 1230, 1240, 1250, 1260, 1350, 1400, 1450, 1550};
// Period, date, amount and comment of the five payment rows.
constexpr int kPaymentRows[5][4] = {
    {1310, 1320, 1330, 1340}, {1360, 1370, 1380, 1390}, {1410, 1420, 1430, 1440},
    {1460, 1470, 1480, 1490}, {1510, 1520, 1530, 1540},
};

} // namespace

CBlkMomsSpec::CBlkMomsSpec()
{
    m_resultField = 1300;
    SetTypeIndex(TYPE_VAT_SPECIFICATION);
    DeclareField({1000, F_YESNO});
    DeclareField({1010, F_TEXT, 50});
    DeclareField({1020, F_TEXT, 50});
    for (int id : kInputs)
        DeclareField({id, F_NUM0, kVatAmountBound});
    DeclareAmounts({}, {1090, 1100, 1110, 1120, 1130, 1200, 1210, 1270, 1280, 1290, 1300, 1500});
    // No field of these rows enters a sum in Calculate; 1350, 1400 and 1450, which do, are
    // declared with kInputs above.
    for (const auto& row : kPaymentRows) {
        DeclareField({row[0], F_TEXT, 50});
        DeclareField({row[1], F_DATE, 20991231});
        DeclareField({row[2], F_NUM0, kVatAmountBound});
        DeclareField({row[3], F_TEXT, 200});
    }
}

void CBlkMomsSpec::Calculate(int group, int changedId)
{
    if (changedId == 1000) {
        if (B(1000).IsSet()) {
            const CString text = LoadResString(IDS_VAT_SPEC_EMPTY_LEFT);
            const CString buttons = LoadResString(IDS_VAT_SPEC_EMPTY_LEFT_BUTTONS);
            // Asked first because ApplyPeriodMode empties the left column. Answer 2 takes the tick
            // back and leaves the typed values alone, and the sums below then run as for an
            // unticked box.
            if (PMessageBoxQuestion(text, buttons, 2, 2) == 2) {
                B(1000).SetValue(0);
            } else {
                ApplyPeriodMode();
            }
        } else {
            ApplyPeriodMode();
        }
    } else if (changedId == HDR_ACCOUNT || (group == 0 && changedId == 0)) {
        ReverifyAccount();
        // A full calculation also brings the locks of the left column in line with the stored
        // check box; a changed account does not touch them.
        if (group == 0 && changedId == 0)
            ApplyPeriodMode();
    }
    if (B(1000).IsSet()) {
        // SetSum would put 0 in these fields, so they are emptied instead. The empty 1110 then
        // counts as 0 in 1130, which becomes the right column's 1120 alone.
        Empty({1090, 1200, 1110});
    } else {
        SetSum(1090, {1030, 1050, 1070});
        SetSum(1200, {1140, 1160, 1180});
        SetSum(1110, {1090, 1200, -1220});
    }
    SetSum(1100, {1040, 1060, 1080});
    SetSum(1210, {1150, 1170, 1190});
    SetSum(1120, {1100, 1210, -1230});
    SetSum(1130, {1110, 1120});
    SetSum(1270, {1240, 1250, 1260});
    SetSum(1500, {1350, 1400, 1450});
    SetSum(1280, {1270, 1500, -1550});
    Set(1290, N(1280));
    SetSum(1300, {1130, 1290});
}

void CBlkMomsSpec::ApplyPeriodMode()
{
    const bool set = B(1000).IsSet();
    for (int id : kLeftColumn) {
        if (CIDOTabEntry* entry = FindFieldEntry(id))
            entry->flags = set ? FIELD_READONLY : FIELD_EDITABLE;
        if (set)
            Empty({id});
        else if (CScheduleDocument* document = GetDocument())
            document->UpdateFieldInViews(id);
    }
    if (CScheduleDocument* document = GetDocument())
        document->RedrawAllViews();
}

void CBlkMomsSpec::ClearAll()
{
    CBlkData2::ClearAll();
    for (int id : kInputs)
        N(id).SetEmpty();
    B(1000).SetValue(0);
    Empty({1010, 1020});
    for (const auto& row : kPaymentRows)
        Empty({row[0], row[1], row[2], row[3]});
}
