/*
 * Creates a sample company on disk from a text description embedded in the program.
 * WriteSimulationCompanyIfMissing fetches the text, has it parsed into a plain structure whose
 * dates and amounts are still text, and writes only if the data folder holds no company yet.
 * WriteSimulationCompany then fills the global closing model from that structure, loads the
 * statement templates, saves everything into a staging folder and renames it. Because the global
 * model serves as the workspace, it is reset before and after, and a closing that was open there
 * is gone.
 */
#include "mainwindow/SimulationCompany.h"

#include "mainwindow/ScheduleTree.h"

#include "app/ProgramSession.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "data/TransHanterare.h"
#include "mapping/KopplingsTabell.h"
#include "platform/gui/EmbeddedResources.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "report/ReportClosing.h"
#include "report/StandardDocuments.h"
#include "report/ReportCtrl.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "system/CompanyFile.h"
#include "system/Folder.h"
#include "system/Path.h"
#include "system/SieFile.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A date of the form yyyymmdd; an unset date for anything else.
CPDate DateOf(const CString& text)
{
    // The length and digit tests keep the number within int and let it be split by division:
    // 20121231 gives 2012, then 201212 % 100 = 12, then 31.
    if (text.GetLength() != 8)
        return CPDate();
    for (int i = 0; i < 8; ++i)
        if (text[i] < '0' || text[i] > '9')
            return CPDate();
    const int value = std::atoi(text);
    if (!IsValidDateParts(value / 10000, value / 100 % 100, value % 100, -1))
        return CPDate();
    return CPDate(value / 10000, value / 100 % 100, value % 100);
}

bool IsAmount(const CString& text)
{
    // Empty text needs its own test: strtod would convert nothing and leave end at the terminator,
    // which would otherwise pass as an amount.
    if (text.IsEmpty() || text.GetLength() > 20)
        return false;
    char* end = nullptr;
    std::strtod(text, &end);
    // The whole text must have been consumed, so "148000.00" passes and "148000.00x" does not.
    return end && *end == '\0';
}

CNum2 AmountOf(const CString& text)
{
    // Zero gives a default CNum2 rather than one made from 0.0; FillClosing tests the result with
    // IsEmpty before it sets a debit or credit.
    const double value = std::strtod(text, nullptr);
    return value == 0.0 ? CNum2() : CNum2(value);
}

bool IsNumber(const CString& text)
{
    // At most nine characters, sign included, so that the atoi calls after this check cannot
    // overflow an int.
    if (text.IsEmpty() || text.GetLength() > 9)
        return false;
    for (int i = text[0] == '-' ? 1 : 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The closing of the description in the closing data, ready to be saved.
void FillClosing(const CSimulationCompanyDescription& company)
{
    // Writes straight into the global model and clears nothing first; the caller has to reset the
    // model and set the closing folder and the session's company form before this.
    CBokfData& data = GetBokfData();
    data.m_IsOpen = 1;
    data.m_CompanyName = company.companyName;
    data.m_FiscalYearStart = DateOf(company.yearStart);
    data.m_FiscalYearEnd = DateOf(company.yearEnd);
    data.m_PeriodEnd = DateOf(company.yearEnd);
    data.m_PrevYearStart = DateOf(company.previousStart);
    data.m_PrevYearEnd = DateOf(company.previousEnd);
    data.m_PrevPeriodEnd = DateOf(company.previousEnd);
    data.m_ClosingKind = company.closingKind;
    data.m_Framework = company.framework;
    // 0 means the description has no report form, and the closing then keeps its default.
    if (company.reportForm > 0)
        data.SetReportForm(company.reportForm);
    // An EU-BAS closing: its accounts are their own base accounts.
    data.m_ChartType = 2;
    data.SetPeriodType(PERIODTYPE_ANNUAL);
    CKontoHanterare& chart = GetKontoHanterare();
    for (const CSimulationAccount& a : company.accounts)
    {
        CKonto* account = chart.GetOrCreateAccount(a.number);
        account->m_Name = a.name;
        account->m_BaseAccount = a.number;
        account->m_BookBalance = AmountOf(a.closingBalance);
        account->m_PrevYearBalance = AmountOf(a.previousClosingBalance);
    }
    chart.SortAccounts();
    // The field codes of the company form from the base chart.
    if (!data.GetMappingTable())
        data.SetMappingTable(std::make_unique<CKopplingsTabell>(false));
    // Comes after the loop that sets the base accounts and after the mapping table is in place,
    // since the codes are derived from the base chart.
    UpdateSruCodes();
    CTransHanterare& store = GetClosingTransStore();
    for (const CSimulationTransaction& t : company.transactions)
    {
        CTrans* trans = store.AddTransaction(t.series);
        trans->m_Text = t.text;
        // The description has no date for a transaction, so each is dated on the last day of the
        // fiscal year.
        trans->m_Date = DateOf(company.yearEnd);
        trans->m_State.SetValue(t.notBooked ? TRANSSTATE_BOKFORES_EJ : TRANSSTATE_NOT_EXPORTED);
        for (const CSimulationRow& r : t.rows)
        {
            CTransRad* row = trans->AddRow();
            row->m_Account.SetValue(r.account);
            // A side given as zero is left untouched, so a row of "500.00" and "0.00" sets only
            // the debit.
            if (!AmountOf(r.debit).IsEmpty())
                row->m_Debit = AmountOf(r.debit);
            if (!AmountOf(r.credit).IsEmpty())
                row->m_Credit = AmountOf(r.credit);
        }
    }
    std::vector<CDemoScheduleSpec> schedules;
    for (const CSimulationSchedule& schedule : company.schedules)
    {
        CDemoScheduleSpec spec;
        spec.rowId = schedule.rowId;
        spec.rowName = schedule.rowName;
        spec.account = schedule.account;
        for (const auto& [text, amount] : schedule.rows)
            spec.rows.emplace_back(text, AmountOf(amount));
        schedules.push_back(std::move(spec));
    }
    if (!schedules.empty())
        BuildDemoSchedules(schedules);
    data.SetModified(true);
}

// The annual report as a new report is made, with the template's default documents for the
// closing, when the template folder holds the report template; the company's report kind is
// set already, so nothing is asked. False only when it could not be written.
bool WriteStandardReport()
{
    // A missing template counts as success, because WriteSimulationCompany takes false as a
    // failure and deletes the whole staging folder.
    if (GetFileAttributes(GetReportTemplatePath()) == INVALID_FILE_ATTRIBUTES)
        return true;
    return CreateReportWithDefaultDocuments(GetReportDataPath()) == 1;
}

} // namespace

CString GetSimulationCompanyText()
{
    int count = 0;
    const EmbeddedResource* table = GetEmbeddedResources(&count);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(table[i].kind, "sim") == 0 && std::strcmp(table[i].name, "Testab") == 0)
            return Utf8ToAnsi(std::string(reinterpret_cast<const char*>(table[i].data), table[i].size));
    // Empty text yields no records, so ParseSimulationCompany rejects it for lack of a company
    // name and nothing is written.
    return CString();
}

bool ParseSimulationCompany(const CString& text, CSimulationCompanyDescription& out)
{
    // Clears what the caller passed in. After a false return, out holds the records read up to the
    // malformed one.
    out = CSimulationCompanyDescription();
    CSieFile file(true);
    file.OpenBytes(std::string(text.GetString(), static_cast<size_t>(text.GetLength())));
    // The position of a word in this list is the case number in the switch below, so a new keyword
    // belongs at the end, with a case of its own.
    static const char kKeywords[] =
        "FNAMN\tORGNR\tFTYP\tBOKSLUTSTYP\tREGELVERK\tRAR\tKONTO\tVER\tRAD\tBILAGA\tBILRAD\tRAPPORTFORM";
    CString line;
    while (file.ReadLine(line))
    {
        auto field = [&line](int n) { return CSieFile::GetField(line, n); };
        switch (CSieFile::KeywordIndex(line, kKeywords))
        {
        case 0: out.companyName = field(1); break;
        case 1: out.orgNumber = field(1); break;
        case 2:
        case 3:
        case 4:
        {
            if (!IsNumber(field(1)))
                return false;
            const int value = std::atoi(field(1));
            // The three records share one check and differ only in their target, so the keyword
            // index is taken again: 2 is the company form, 3 the closing kind and 4 the framework.
            const int kind = CSieFile::KeywordIndex(line, kKeywords);
            (kind == 2 ? out.companyForm : kind == 3 ? out.closingKind : out.framework) = value;
            break;
        }
        case 5:
            if (DateOf(field(2)).IsValid() == false || DateOf(field(3)).IsValid() == false)
                return false;
            // Year 0 is the closing's own fiscal year and -1 the one before. Other years must
            // still have valid dates but are otherwise ignored.
            if (field(1) == "0")
            {
                out.yearStart = field(2);
                out.yearEnd = field(3);
            }
            else if (field(1) == "-1")
            {
                out.previousStart = field(2);
                out.previousEnd = field(3);
            }
            break;
        case 6:
        {
            CSimulationAccount account;
            if (!IsNumber(field(1)) || !IsAmount(field(3)) || !IsAmount(field(4)))
                return false;
            account.number = std::atoi(field(1));
            if (account.number <= 0)
                return false;
            account.name = field(2);
            account.closingBalance = field(3);
            account.previousClosingBalance = field(4);
            out.accounts.push_back(account);
            break;
        }
        case 7:
        {
            CSimulationTransaction trans;
            trans.series = field(1);
            trans.text = field(2);
            trans.notBooked = field(3) == "1";
            out.transactions.push_back(trans);
            break;
        }
        case 8:
        {
            CSimulationRow row;
            // A row belongs to the transaction read last, so the order of records matters: a row
            // before the first transaction makes the description malformed.
            if (out.transactions.empty() || !IsNumber(field(1)) || !IsAmount(field(2)) || !IsAmount(field(3)))
                return false;
            row.account = std::atoi(field(1));
            row.debit = field(2);
            row.credit = field(3);
            out.transactions.back().rows.push_back(row);
            break;
        }
        case 9:
        {
            CSimulationSchedule schedule;
            if (!IsNumber(field(1)) || !IsNumber(field(3)) || field(2).IsEmpty())
                return false;
            schedule.rowId = std::atoi(field(1));
            schedule.rowName = field(2);
            schedule.account = std::atoi(field(3));
            out.schedules.push_back(schedule);
            break;
        }
        case 10:
            // Works like the transaction rows: the amount goes to the schedule read last, and
            // without one the description is refused.
            if (out.schedules.empty() || !IsAmount(field(2)))
                return false;
            out.schedules.back().rows.emplace_back(field(1), field(2));
            break;
        case 11:
            if (!IsNumber(field(1)))
                return false;
            out.reportForm = std::atoi(field(1));
            break;
        default: break;
        }
    }
    // Testing yearStart is enough for the fiscal year, since start and end are set together after
    // both were checked. The previous year may be absent; its dates then stay unset.
    return !out.companyName.IsEmpty() && !out.orgNumber.IsEmpty() && !out.yearStart.IsEmpty();
}

bool WriteSimulationCompany(const CString& dataFolder, const CSimulationCompanyDescription& company)
{
    // Written under a name of its own and renamed into place: a company folder is complete or
    // not there.
    const CString final = CombinePath(dataFolder, company.orgNumber);
    const CString staging = CombinePath(dataFolder, "~" + company.orgNumber);
    // Clears what an interrupted earlier run may have left, so that old files do not end up in the
    // finished company folder.
    DeleteFolderTree(staging);
    if (!CreateFolderPath(staging))
        return false;
    // The closing folder is named by the first four characters of the formatted start date, which
    // is the year: 20120101 gives 2012.
    const CString closingFolder = CombineFolderPath(staging, DateOf(company.yearStart).FormatDate(2, '-').Left(4));
    bool ok = WriteBolagBin(staging, company.companyName, company.companyForm) && CreateFolderPath(closingFolder);
    if (ok)
    {
        // Has to come before the folder and the data are set, otherwise accounts and transactions
        // of a previously open closing would be saved with this company.
        ResetClosingModel();
        GetBokfData().SetClosingFolder(closingFolder);
        CProgramSession* app = GetProgramSession();
        if (app)
        {
            app->m_activeData.companyName = company.companyName;
            app->m_activeData.orgNumber = company.orgNumber;
            // The field codes the base chart gives are those of the company form.
            app->m_activeData.companyKind = company.companyForm;
        }
        FillClosing(company);
        // The standard statements of the closing's report form and framework, its accounts placed;
        // saved with the closing whichever data host is registered.
        LoadBrRrTemplates(true, true, true);
        // Stops at the first step that fails; the folder is then removed below instead of being
        // renamed.
        ok = SaveClosingFile() && SaveClosingTemplates() && WriteStandardReport();
        // Done after a failed save as well, so the sample company does not stay behind in memory
        // as the open closing.
        ResetClosingModel();
        ResetStatementContext();
    }
    // The rename is the last step and runs only when all files were written. Both names lie in the
    // same data folder, and if the rename itself fails, the staging folder is deleted too.
    ok = ok && MoveFile(staging, final);
    if (!ok)
        DeleteFolderTree(staging);
    return ok;
}

bool WriteSimulationCompanyIfMissing(const CString& dataFolder)
{
    CSimulationCompanyDescription company;
    if (!ParseSimulationCompany(GetSimulationCompanyText(), company))
        return false;
    // A folder of this name stops the writing even if it holds no company file.
    if (FolderExists(CombinePath(dataFolder, company.orgNumber)))
        return false;
    std::vector<FindData> found;
    if (FindFiles(CombinePath(dataFolder, "*"), found))
        for (const FindData& entry : found)
            if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && entry.name != "." && entry.name != ".." &&
                FileExists(CompanyFilePath(CombinePath(dataFolder, entry.name), CString())))
                return false;
    return WriteSimulationCompany(dataFolder, company);
}
