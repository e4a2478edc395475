/*
 * Turns the closing's tax schedules into coded amounts, written as SRUSALDO records in a transfer
 * file, gathered in a list, or both. The company form selects the schedule types and their order;
 * for each type a table pairs codes with schedule fields, or a placeholder entry makes the
 * schedule supply its own pairs. With a file, the balances summed by code from the chart of
 * accounts and a reference to a separately written SIE file follow the schedules. The file is
 * framed by the header and a final SLUT, and each section by SEKTION and SLUT.
 */
#include "exports/TaxTransferFile.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "schedules/assets/Blk022.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/tax/Blk015.h"
#include "sie/SieExportWriter.h"
#include "exports/ExportFolders.h"
#include "exports/ExportProgressDlg.h"
#include "exports/TransferFile.h"
#include "system/SieFile.h"
#include "ui/dialogs/AbortDlg.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

enum : unsigned {
    IDS_TAX_DESCRIPTION = 34600,
    IDS_TAX_STATUS = 34601,
    IDS_TAX_LOSS_TITLE = 34602,
    IDS_TAX_HBLK_TEXT = 34603,
    IDS_TAX_SCHEMA_TEXT = 34604,
};

constexpr int kTypeVatYearly = 128;
constexpr int kTypeLoss = 28;
constexpr int kTypeBuildingsPlan = 90;
constexpr int kTypeCarCosts = 37;
constexpr int kTypeStandardIncome = 101;
// Codes of 100000 and more hold two four-digit codes (non-negative and negative balance).
constexpr int kFirstPairedCode = 100000;

// Restricts a table by company form code; GetSruTable tests it.
enum FormRule { ANY_FORM, FORM_2_ONLY, NOT_FORM_2 };

struct SruTable
{
    int type;
    FormRule rule;
    std::vector<SruTableEntry> entries;
};

// Each pair is the code followed by the schedule field that holds its amount. Field 2141 of type
// 28, for example, goes out as 8787 for form 2 and as 7763 for the other forms. Types that are not
// listed here get the placeholder entry from GetSruTable.
const std::vector<SruTable>& ExplicitTables()
{
    static const std::vector<SruTable> tables = {
        {34, ANY_FORM, {{71, 1350}, {72, 1460}}},
        {128, ANY_FORM, {{6021, 1010}, {6022, 1020}, {6023, 1030}, {6050, 1050}, {6051, 1060}, {6052, 1070},
                         {6030, 1100}, {6031, 1110}, {6032, 1120}, {6033, 1130}, {6034, 1140}, {6060, 1150},
                         {6061, 1160}, {6062, 1170}, {6040, 1200}, {6041, 1210}, {6042, 1220}, {6043, 1230},
                         {6044, 1240}, {6045, 1250}, {6046, 1260}, {6047, 1270}, {48, 1280}}},
        {133, ANY_FORM, {{8691, 10160}, {8687, 10205}, {8788, 10505}, {8692, 10182}, {8689, 10184},
                         {8690, 10207}, {8789, 10209}, {8790, 10188}, {8693, 803}}},
        {28, FORM_2_ONLY, {{8787, 2141}}},
        {28, NOT_FORM_2, {{7763, 2141}}},
        {101, FORM_2_ONLY, {{8688, 1120}}},
        {37, ANY_FORM, {{891, 1550}}},
        {75, ANY_FORM, {{7755, 10148}, {7658, 10150}, {7656, 10152}, {7757, 10154}, {7756, 10156}, {7657, 10158},
                        {7662, 10160}, {7661, 10162}, {7760, 10164}, {7758, 10166}, {7659, 10168}, {7660, 10170},
                        {7759, 10172}, {7663, 10178}, {7762, 10180}, {7655, 10182}, {7667, 11182}, {7665, 10203},
                        {7751, 10184}, {7764, 10205}, {7666, 10207}, {7765, 10209}, {7761, 10188}, {7664, 10192},
                        {7668, 803}}},
        {110, ANY_FORM, {{7766, 10150}, {7662, 10160}, {7741, 10166}, {7642, 10168}, {7641, 10170},
                         {7742, 10172}, {7666, 10174}, {7765, 10176}, {7665, 10182}, {7764, 10184},
                         {7761, 10188}, {7668, 803}}},
    };
    return tables;
}

// Amounts under other codes are written without their minus sign.
bool KeepsSign(int code)
{
    return code == 48 || code == 7653 || code == 7754;
}

// Whether the schedule is asked for its own pairs.
bool AsksOwnList(int type, int form)
{
    // Asked only for a placeholder entry with field 0. The form matters for two types: 90 is not
    // asked for form 1, nor 101 for form 3.
    switch (type) {
    case 91: case 92: case 94: case 95: case 107: case 108: case 112: case 113: case 114:
    case 117: case 119: case 121: case 122: case 123:
        return true;
    case kTypeBuildingsPlan:
        return form != 1;
    case kTypeStandardIncome:
        return form != 3;
    default:
        return false;
    }
}

CString CodeText(int code)
{
    CString text;
    text.Format("%d", code);
    return text;
}

// Decimal point, no grouping, trailing decimal zeros and a bare point dropped.
CString AmountText(const CNum& amount)
{
    return amount.FormatText(NUMFMT_TRIMMED, '.', NUMCHAR_NONE);
}

// The field's value as a number; false when the field is empty, missing or holds no number.
bool FieldAmount(CBlkData* schedule, int field, CNum6& amount)
{
    CIDOTabEntry* entry = schedule->FindFieldEntry(field);
    if (!entry || !entry->value)
        return false;
    // A numeric entry is taken over directly, without a detour through text. Zero is not sorted
    // out here, so a field that holds 0 can still give a record.
    if (const auto* number = dynamic_cast<const CNum*>(entry->value)) {
        if (number->IsEmpty() || number->IsError())
            return false;
        amount = *number;
        return true;
    }
    // Entries of other kinds are read as the schedule's text for the field and count only if that
    // text parses as a number.
    int kind = 0;
    int width = 0;
    char buffer[128] = {};
    if (!schedule->GetFieldValue(field, kind, width, buffer, sizeof buffer) || buffer[0] == '\0')
        return false;
    return amount.ParseText(buffer) && !amount.IsEmpty();
}

// Either target may be null. The file gets the amount as trimmed text, while the list gets the
// number itself.
void Emit(CSieFile* file, CSRUHuvudInfoArray* collect, CBlkData* schedule, const CString& code, const CNum6& amount)
{
    if (file)
        WriteIndentedRecord(*file, 0, "SRUSALDO", {"0", code, AmountText(amount)});
    if (collect)
        collect->emplace_back(schedule, code, amount);
}

void SetStatus(unsigned id)
{
    // Without a dialog there is no status to show, but waiting messages are still handled.
    if (CAbortDlg* dialog = GetCurrentAbortDlg())
        dialog->SetStatusText(kAbortStatusId, LoadResString(id));
    else
        PumpAbortMessages();
}

} // namespace

std::vector<SruTableEntry> GetSruTable(int type, int companyForm)
{
    // The first table that fits both type and form wins. Type 101 with form 1 meets only a form 2
    // table, so it falls through to the placeholder {0, 0}, and WriteScheduleSruSection then asks
    // the schedule for its pairs.
    for (const SruTable& table : ExplicitTables()) {
        if (table.type != type)
            continue;
        if ((table.rule == FORM_2_ONLY && companyForm != 2) || (table.rule == NOT_FORM_2 && companyForm == 2))
            continue;
        return table.entries;
    }
    return {{0, 0}};
}

std::vector<int> GetTaxScheduleTypes(int companyForm, bool exportRun)
{
    if (companyForm == 2)
        return {34, 94, 107, 112, 117, 122, 95, 108, 113, 114, 119, 123, 121, 128, 133, 28, 101};
    // In an export run a form other than 1, 2 or 3 gets no schedule sections;
    // WriteTaxTransferFileTo leaves out the SRUHBLK section under the same condition.
    if (exportRun && companyForm != 1 && companyForm != 3)
        return {};
    // The order of the types is the order of the sections in the file. The common types come
    // first, then those of the form.
    std::vector<int> types = {34, 94, 107, 112, 117, 122, 121, 95, 108, 113, 114, 119, 123};
    const std::vector<int> rest = companyForm == 1   ? std::vector<int>{75, 28, 128, 91, 92, 101}
                                  : companyForm == 3 ? std::vector<int>{90, 37, 110, 91, 92}
                                                     : std::vector<int>{90, 37, 91, 92, 101};
    types.insert(types.end(), rest.begin(), rest.end());
    return types;
}

bool WriteScheduleSruSection(CSieFile* file, int type, const std::vector<SruTableEntry>& table,
                             CSRUHuvudInfoArray* collect)
{
    const int form = GetDataHost().GetCompanyFormCode();
    // GetTaxScheduleTypes does not list these two types for form 1 either; the test here holds for
    // any caller.
    if ((type == kTypeCarCosts || type == kTypeBuildingsPlan) && form == 1)
        return false;
    CClosingBlkCollection& schedules = GetScheduleCollection();
    bool exported = false;
    const int count = schedules.GetCount(type);
    for (int instance = 0; instance < count; ++instance) {
        CBlkData* schedule = schedules.GetBlockInstance(type, instance);
        if (!schedule)
            continue;
        // Only a CBlkData2 has a title and a schedule number of its own and can supply pairs.
        // Other schedules go by their name, with an empty number.
        auto* detailed = dynamic_cast<CBlkData2*>(schedule);
        CString title = detailed ? CString(detailed->m_title) : schedule->GetName();
        const CString number = detailed ? CString(detailed->m_scheduleNumber) : CString();
        if (type == kTypeBuildingsPlan) {
            auto* plan = dynamic_cast<CBlk022DPlan*>(schedule);
            // Tested before SEKTION is written, so that a skipped plan leaves no section behind.
            if (!plan || !plan->HasSruAccount())
                continue;
        } else if (type == kTypeLoss) {
            // Only the first schedule carries the loss; the others hold copies of it.
            if (instance > 0)
                break;
            auto* loss = dynamic_cast<CBlk015*>(schedule);
            const CNum0 deficit = loss ? loss->GetUnusedDeficit() : CNum0();
            // A missing, empty, faulty or zero deficit ends the whole type, since later instances
            // are not exported in any case.
            if (!loss || deficit.IsEmpty() || deficit.IsError() || deficit == CNum0())
                break;
            title = LoadResString(IDS_TAX_LOSS_TITLE);
        }
        // The section is opened before any amount is known, so it may end up without SRUSALDO
        // records; the return value then stays false unless another instance had some.
        if (file)
            WriteIndentedRecord(*file, 0, "SEKTION", {"BILAGA", title, number});
        for (const SruTableEntry& entry : table) {
            if (entry.field != 0) {
                CNum6 amount;
                if (!FieldAmount(schedule, entry.field, amount))
                    continue;
                // An amount of -1200 under code 7763 is written as 1200, but under 7653 it stays
                // -1200.
                if (amount < CNum6() && !KeepsSign(entry.code))
                    amount = CNum6::Negated(amount);
                Emit(file, collect, schedule, CodeText(entry.code), amount);
                exported = true;
                continue;
            }
            if (!detailed || !AsksOwnList(type, form))
                continue;
            std::array<CNum6, 20> amounts{};
            std::vector<CString> codes;
            int pairs = 0;
            detailed->GetSruValues(pairs, codes, amounts.data());
            // The smallest of the three counts bounds the loop: 5 reported pairs with only 3 codes
            // give 3 records.
            pairs = std::min({pairs, static_cast<int>(codes.size()), static_cast<int>(amounts.size())});
            for (int i = 0; i < pairs; ++i) {
                CNum6 amount = amounts[static_cast<size_t>(i)];
                const CString& code = codes[static_cast<size_t>(i)];
                // Supplied codes are text, so the exceptions are compared as strings here instead
                // of through KeepsSign.
                if (amount < CNum6() && code != "7754" && code != "7653")
                    amount = CNum6::Negated(amount);
                Emit(file, collect, schedule, code, amount);
                exported = true;
            }
        }
        if (file)
            WriteIndentedRecord(*file, 0, "SLUT", {"SEKTION"});
        PumpAbortMessages();
    }
    return exported;
}

void WriteSruHblkSection(CSieFile& file)
{
    CKontoHanterare& chart = GetKontoHanterare();
    CString list;
    // With no codes in the chart the whole section is left out.
    if (chart.ListFieldCodes(list) == 0)
        return;
    // The codes of the yearly VAT table are collected so that the loop can pass over them; they
    // belong to the schedule of type 128. That table applies to any form, so form 0 serves for the
    // lookup.
    std::vector<int> vatCodes;
    for (const SruTableEntry& entry : GetSruTable(kTypeVatYearly, 0))
        vatCodes.push_back(entry.code);
    WriteIndentedRecord(file, 0, "SEKTION", {"SRUHBLK", LoadResString(IDS_TAX_HBLK_TEXT)});
    int start = 0;
    // For "7251\t7281", of length 9, the pieces start at 0 and 5; the last one ends at 9, which
    // sets start to 10 and stops the loop. An empty piece becomes code 0 and is skipped below.
    while (start <= list.GetLength()) {
        int end = list.Find('\t', start);
        if (end < 0)
            end = list.GetLength();
        const int code = atoi(list.Mid(start, end - start));
        start = end + 1;
        if (code == 0 || code >= kFirstPairedCode ||
            std::find(vatCodes.begin(), vatCodes.end(), code) != vatCodes.end())
            continue;
        CNum2 amount = chart.SumBalances(code);
        // Code 7754 is turned whatever its sign: -500 becomes 500, and 500 becomes -500. Code 7653
        // keeps its sign, and other codes lose a minus.
        if (code == 7754 || (code != 7653 && amount < CNum2()))
            amount = CNum2::Negated(amount);
        WriteIndentedRecord(file, 0, "SRUSALDO", {"0", CodeText(code), amount.FormatText(0, '.', NUMCHAR_NONE)});
    }
    WriteIndentedRecord(file, 0, "SLUT", {"SEKTION"});
}

bool WriteAccountingSchemaSection(CSieFile& file, const CString& folder)
{
    const CString name = GetTaxTransferBaseName() + ".se";
    CExpSIE writer;
    int vouchers = 0;
    // The SIE file is written first, so the section never names a file whose export failed. The
    // record holds the bare name, as both files lie in the same folder.
    if (!writer.Export(folder + name, 0, vouchers, false))
        return false;
    WriteIndentedRecord(file, 0, "SEKTION", {"RSCHEMA", LoadResString(IDS_TAX_SCHEMA_TEXT)});
    WriteIndentedRecord(file, 0, "SIEFIL", {name});
    WriteIndentedRecord(file, 0, "SLUT", {"SEKTION"});
    return true;
}

bool WriteTaxTransferFileTo(const CString& folder, bool withFile, CSRUHuvudInfoArray* collect, bool exportRun)
{
    SetStatus(IDS_TAX_STATUS);
    CSieFile transfer(true);
    if (withFile) {
        // An unopened file is never written into: the export stops here.
        if (!transfer.OpenWrite(folder + GetTaxTransferBaseName() + ".xse"))
            return false;
        WriteTransferHeader(transfer, "ARD2BDR", LoadResString(IDS_TAX_DESCRIPTION));
    }
    // A null file makes the schedule sections collect only.
    CSieFile* file = withFile ? &transfer : nullptr;
    const int form = GetDataHost().GetCompanyFormCode();
    for (int type : GetTaxScheduleTypes(form, exportRun)) {
        WriteScheduleSruSection(file, type, GetSruTable(type, form), collect);
        PumpAbortMessages();
    }
    // A run without a file ends here, so the list holds amounts from the schedules but none from
    // the chart of accounts.
    if (!withFile)
        return true;
    if (!exportRun || form == 1 || form == 2 || form == 3)
        WriteSruHblkSection(transfer);
    if (!WriteAccountingSchemaSection(transfer, folder)) {
        // The file is closed without its final SLUT and stays in the folder; ExportToOtherPrograms
        // deletes it with the other work files.
        transfer.Close();
        return false;
    }
    const bool written = WriteIndentedRecord(transfer, 0, "SLUT", {});
    transfer.Close();
    return written;
}

// Appends to the list without clearing it. No reference printer is prepared, since no pages are
// laid out, and the result is ignored because a run without a file always returns true. Passing
// false for exportRun gives the forms outside 1 to 3 their schedules too.
void CollectSruAmounts(CSRUHuvudInfoArray& collect)
{
    CExportProgressDlg dialog;
    dialog.Start(kAbortDialogTemplate);
    dialog.HideCancel();
    WriteTaxTransferFileTo(CString(), false, &collect, false);
    dialog.Finish();
}
