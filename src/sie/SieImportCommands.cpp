/*
 * Carries SIE files from the user's choice into the open closing. Both commands gather paths, by
 * dialog or by a lookup for the fiscal year, and hand them to ImportSieFiles. That function reads
 * into importers of its own, runs the year, chart, series and pair checks, and only then changes
 * the chart and the voucher store. Its return value decides whether the command records the source
 * files.
 */
#include "sie/SieImportCommands.h"

#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "pages/accounts/KontostellningDlg.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/SieExport.h"
#include "sie/ImportSieKonto.h"
#include "sie/SieFileDialogs.h"
#include "system/AppSupport.h"
#include "system/BackupEx.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <memory>

namespace {

// Text resources of the boxes below. Those that go through StrFormat must keep placeholders
// matching their arguments: the two accounting-program texts take one, the text for a year without
// files takes three.
enum : unsigned {
    IDS_SIECMD_ASK_PREVIOUS_YEAR = 28400,
    IDS_SIECMD_YEAR_NOT_IN_PROGRAM = 28401,
    IDS_SIECMD_ASK_OTHER_YEAR = 28402,
    IDS_SIECMD_ORGNO_DIFFERS = 28403,
    IDS_SIECMD_YEAR_DIFFERS = 28404,
    IDS_SIECMD_ACCOUNTS_DIFFER = 28405,
    IDS_SIECMD_PROGRAM_CHART_DIFFERS = 28406,
    IDS_SIECMD_FILE_CHART_DIFFERS = 28407,
    IDS_SIECMD_ASK_SERIES = 28408,
    IDS_SIECMD_ASK_EXPORTED = 28409,
    IDS_SIECMD_NO_FILES_FOR_YEAR = 28410,
    IDS_SIECMD_DEFAULT_PRODUCT = 28411,
    IDS_SIECMD_YES_NO = 28412,
};

// The end code of the new-closing guide's "<< &Föregående".
constexpr int kGoBackEndCode = 1413;
// The list dialog's required type that takes any SIE type.
constexpr int kAnySieType = 2;
// The help context of the series question.
constexpr unsigned kSeriesHelpContext = 2;

bool AskYesNo(unsigned textId)
{
    // Only the first button counts as yes; every other answer is a no, so the callers stop.
    return PMessageBoxQuestion(LoadResString(textId), LoadResString(IDS_SIECMD_YES_NO), 1, 2) == 1;
}

// Eight digits "yyyymmdd" as a date, else the date reading of the value types.
bool ParseSieDate(const CString& text, CPDate& date)
{
    // The length is settled first, so the loop never indexes past the end of a shorter text.
    bool digits = text.GetLength() == 8;
    for (int i = 0; digits && i < 8; ++i)
        digits = text[i] >= '0' && text[i] <= '9';
    // "20120701" becomes 2012, 7 and 1. Eight digits that make no date fail here and are not tried
    // with the general reading below.
    if (digits)
        return date.SetDate(std::atoi(text.Left(4)), std::atoi(text.Mid(4, 2)), std::atoi(text.Mid(6, 2))) &&
               date.IsValid();
    return !text.IsEmpty() && date.SetFromString(text) && date.IsValid();
}

bool IsUsableDate(const CPDate& date) { return date.IsValid() && !date.IsBlank(); }

CString ProductName()
{
    CProgramSession* app = GetProgramSession();
    if (app && !app->m_activeData.productName.IsEmpty())
        return app->m_activeData.productName;
    return LoadResString(IDS_SIECMD_DEFAULT_PRODUCT);
}

// The file's chart type against the closing's: 0 (none named) always passes.
bool CheckSieChartType(int chartType, bool fromAccountingProgram)
{
    if (chartType == 0 || chartType == GetBokfData().m_ChartType)
        return true;
    // A differing chart ends the import without a question, unlike a differing fiscal year, which
    // the user may accept for a file of his own choice.
    const CString text = fromAccountingProgram
                             ? StrFormat(LoadResString(IDS_SIECMD_PROGRAM_CHART_DIFFERS), GetAccountingProgramName())
                             : LoadResString(IDS_SIECMD_FILE_CHART_DIFFERS);
    PMessageBoxWarning(text, "OK", 1, -1);
    return false;
}

// Reads one file and runs the fiscal-year and chart checks on it.
bool ReadAndCheck(CImportSIEKonto& importer, const CString& path, const CPDate& closingStart,
                  bool fromAccountingProgram)
{
    // Must start at 0: the reader asks the user for the chart type only when the file's records
    // have left it at 0.
    int chartType = 0;
    CString fiscalYear;
    // Has to be set before the reading: it makes the reader refuse a file without balances of the
    // year. That holds for a separate voucher file too.
    importer.SetClosingSource(true);
    // The empty bounds make the reader use the closing's own fiscal years and period ends.
    if (!importer.ReadSieFile(path, &chartType, "", "", "", "", "", &fiscalYear)) {
        ShowSieRefusal(importer);
        return false;
    }
    // The year comes first; when it is refused the chart is not looked at, so the user gets one
    // message and not two.
    return CheckSieFiscalYear(fiscalYear, fromAccountingProgram, closingStart) &&
           CheckSieChartType(chartType, fromAccountingProgram);
}

// The closing's series of closing transactions to be posted, when the vouchers read hold it
// too and the user does not go on.
bool SeriesRefused(const CImportSIEKonto& vouchers)
{
    const CString& series = GetBokfData().m_BookedSeries;
    // A negative last number is taken as a series not held. The question is needed only when the
    // file's vouchers and the closing's own transactions both use the series.
    if (series.IsEmpty() || vouchers.GetVouchers().GetLastNumberInSeries(series) < 0 ||
        GetClosingTransStore().GetLastNumberInSeries(series) < 0)
        return false;
    return AfxMessageBox(LoadResString(IDS_SIECMD_ASK_SERIES), MB_OKCANCEL | MB_ICONQUESTION, kSeriesHelpContext) !=
           IDOK;
}

// What follows every import that reached its apply step.
void RefreshAfterImport()
{
    // Cached totals are dropped before the pane is refreshed, so that it does not show sums from
    // before the import.
    GetKontoHanterare().InvalidateTotals();
    CKontostellningDlg::RefreshChartTotalsPane();
    GetClosingTransStore().RecalculateRowBalances();
}

CMappingTables* MappingTables() { return GetStartupRegistry().GetService<CMappingTables>(); }

// The bureau product's mapping table laid onto the chart; a table that does not load leaves
// the imported balances as they are.
void ApplyMappingTable(const CString& path)
{
    CMappingTables* tables = MappingTables();
    // The service may be absent. This and the two checks below end quietly, since the balances are
    // already imported and stand without a table.
    if (!tables)
        return;
    std::unique_ptr<CMappingGrid> grid = tables->CreateGrid();
    if (!grid)
        return;
    // The grid starts from the chart as it is now, so this function has to run after the import.
    grid->InitFromChart();
    if (!grid->LoadTable(path))
        return;
    grid->FillFromTable();
    grid->ApplyToChart(0);
}

} // namespace

// ---- the choice of files ---------------------------------------------------------------------

SieImportSelection::SieImportSelection(bool inGuide) : m_InGuide(inGuide)
{
    m_YearStart.SetBlank();
    m_YearEnd.SetBlank();
}

int SieImportSelection::SelectFiles(int closingKind)
{
    m_ClosingKind = closingKind;
    if (closingKind == CLOSINGKIND_ANNUAL_ACCOUNTS) {
        // One file serves both roles here, so every SIE type may be picked.
        CSieImportFileListDlg2 dialog(m_InGuide ? 125 : 220, closingKind, kAnySieType);
        PassChoiceTo(dialog);
        const int result = static_cast<int>(dialog.DoModal());
        // The folder the user went to with "Bläddra ..." is the one shown next time, also
        // after a step back.
        m_Folder = dialog.m_Folder;
        // After a cancel or a step back, the files of an earlier choice stay in place.
        if (result == IDOK) {
            m_BalanceFile = dialog.m_ChosenPath;
            // An SIE 4 file holds the vouchers as well.
            m_VoucherFile = dialog.m_ChosenType == 4 ? dialog.m_ChosenPath : CString();
        }
        return result;
    }
    CSelectSieFilesDlg dialog(m_InGuide, closingKind);
    PassChoiceTo(dialog);
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK) {
        m_BalanceFile = dialog.m_BalanceFile;
        m_VoucherFile = dialog.m_VoucherFile;
    }
    return result;
}

// ---- the checks --------------------------------------------------------------------------------

void ShowSieRefusal(const CImportSIEKonto& importer)
{
    // The reader can also answer false without a refusal text, when its file check stops it; then
    // no empty box is shown.
    if (!importer.GetRefusal().IsEmpty())
        PMessageBoxWarning(importer.GetRefusal(), "OK", 1, -1);
}

bool CheckSieFiscalYear(const CString& fiscalYearText, bool fromAccountingProgram, const CPDate& closingStart)
{
    // A closing without a usable start date has nothing to compare, so every file passes.
    if (!IsUsableDate(closingStart))
        return true;
    const int hyphen = fiscalYearText.Find('-');
    const CString startText = hyphen >= 0 ? fiscalYearText.Left(hyphen) : fiscalYearText;
    // The end is cut to the length of the start: "20120101-20121231" gives "20120101" and
    // "20121231". Without a hyphen both are the whole text, and an empty text gives two invalid
    // dates.
    const CString endText = fiscalYearText.Right(startText.GetLength());
    CPDate start, end;
    const bool startValid = ParseSieDate(startText, start);
    const bool endValid = ParseSieDate(endText, end);
    // A closing starting 2012-07-01 fits the year 20120101-20121231. When the end cannot be read,
    // only the start limits the closing.
    if (startValid && closingStart >= start && (!endValid || closingStart <= end))
        return true;
    if (fromAccountingProgram) {
        PMessageBoxWarning(StrFormat(LoadResString(IDS_SIECMD_YEAR_NOT_IN_PROGRAM), GetAccountingProgramName()), "OK",
                           1, -1);
        return false;
    }
    return AskYesNo(IDS_SIECMD_ASK_OTHER_YEAR);
}

bool SameSieOrgNo(const CImportSIEKonto& a, const CImportSIEKonto& b)
{
    if (!OrgNoTextDiffers(a.GetOrgNo(), b.GetOrgNo()))
        return true;
    // A number that fails as a number is still what the export wrote: two files that write the
    // same one come from the same bookkeeping.
    const CString digitsA = CPMod10String::KeepDigits(a.GetOrgNoText());
    // "123456-7890" and "1234567890" match, as only digits are compared. Texts without a digit
    // never match here.
    return !digitsA.IsEmpty() && digitsA == CPMod10String::KeepDigits(b.GetOrgNoText());
}

bool CompareSieFilePair(CImportSIEKonto& balances, CImportSIEKonto& vouchers, bool& readVouchers)
{
    if (!SameSieOrgNo(balances, vouchers)) {
        // The warning box beeps, and in silent mode collects the text.
        WarningBox(LoadResString(IDS_SIECMD_ORGNO_DIFFERS));
        return false;
    }
    // The years are compared as written, not as dates, so both files must spell the year alike.
    if (balances.GetFiscalYearText().CompareNoCase(vouchers.GetFiscalYearText()) != 0) {
        PMessageBoxWarning(LoadResString(IDS_SIECMD_YEAR_DIFFERS), "OK", 1, -1);
        return false;
    }
    const int count = balances.GetAccountCount();
    if (count != vouchers.GetAccountCount())
        return true;
    for (int i = 0; i < count; ++i) {
        const CImpKonto* a = balances.GetAccount(i);
        const CImpKonto* b = vouchers.GetAccount(i);
        // Accounts are paired by position. The first pair that differs in number or in either
        // balance settles the outcome, so the user is asked once at most.
        if (a->m_Number == b->m_Number && !(a->m_PrevYearBalance != b->m_PrevYearBalance) &&
            !(a->m_ClosingBalance != b->m_ClosingBalance))
            continue;
        if (AfxMessageBox(LoadResString(IDS_SIECMD_ACCOUNTS_DIFFER), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return false;
        // True with this flag cleared means that the balances are imported and the vouchers left
        // out.
        readVouchers = false;
        return true;
    }
    return true;
}

// ---- the import --------------------------------------------------------------------------------

int ImportSieFiles(const CString& balanceFile, const CString& voucherFile, const CPDate& closingStart,
                   bool fromAccountingProgram)
{
    // One file in both roles is read once: a second reading would only repeat its warnings and
    // hold every voucher twice.
    const bool sameFile = !balanceFile.IsEmpty() && balanceFile.CompareNoCase(voucherFile) == 0;
    bool balancesRead = false;
    bool vouchersRead = false;
    bool withPreviousYear = false;
    auto balances = std::make_unique<CImportSIEKonto>();
    std::unique_ptr<CImportSIEKonto> separateVouchers;
    // Does not own. It points at the balance importer unless a separate voucher file is read, so
    // one file in both roles gives its vouchers from the single reading.
    CImportSIEKonto* vouchers = balances.get();

    if (!balanceFile.IsEmpty()) {
        // Asked before the file is read, but used only when the balances are applied.
        withPreviousYear = AskYesNo(IDS_SIECMD_ASK_PREVIOUS_YEAR);
        if (!ReadAndCheck(*balances, balanceFile, closingStart, fromAccountingProgram))
            return 0;
        balancesRead = true;
    }
    if (!voucherFile.IsEmpty()) {
        if (!sameFile) {
            separateVouchers = std::make_unique<CImportSIEKonto>();
            vouchers = separateVouchers.get();
            if (!ReadAndCheck(*vouchers, voucherFile, closingStart, fromAccountingProgram))
                return 0;
        }
        // Also needed for one file in both roles, whose vouchers have not been checked against the
        // series yet.
        if (SeriesRefused(*vouchers))
            return 0;
        vouchersRead = true;
    }

    int result = 0;
    if (balancesRead) {
        // The call may clear vouchersRead, which the branch below then reads; it must come before
        // UpdateBalances.
        if (vouchersRead && !sameFile && !CompareSieFilePair(*balances, *vouchers, vouchersRead))
            return 0;
        // The first change to the closing. When it fails the voucher store is left alone and the
        // result stays 0.
        if (balances->UpdateBalances(withPreviousYear)) {
            result = 1;
            if (vouchersRead)
                vouchers->StoreVouchers();
            else
                // The dimensions and objects came with the vouchers and go with them.
                GetVoucherStore().ClearAll();
        }
    } else if (vouchersRead) {
        vouchers->StoreVouchers();
        result = 1;
    } else {
        return 0;
    }
    if (result)
        GetBokfData().SetModified(true);
    // Also reached with result 0, after a failed UpdateBalances; the early returns above skip it,
    // as they have applied nothing.
    RefreshAfterImport();
    return result;
}

// ---- the commands ------------------------------------------------------------------------------

void OnImportSieBalances()
{
    CBokfData& data = GetBokfData();
    if (GetClosingTransStore().HasExported() && !AskYesNo(IDS_SIECMD_ASK_EXPORTED))
        return;
    SieImportSelection selection(false);
    selection.m_Folder = GetSieFolder(true);
    if (selection.SelectFiles(data.m_ClosingKind) != IDOK)
        return;
    // Refers into selection, which must outlive it. The voucher file decides the folder only when
    // no balance file was chosen.
    const CString& remembered = selection.m_BalanceFile.IsEmpty() ? selection.m_VoucherFile : selection.m_BalanceFile;
    // The folder is remembered before the import, so it is kept even when the files are then
    // refused.
    if (CAppSupport* app = GetAppSupport(); app && !remembered.IsEmpty())
        app->WriteProfileString(GetBackupProfileSection(), "SiePath", GetFolderOfPath(remembered));
    if (ImportSieFiles(selection.m_BalanceFile, selection.m_VoucherFile, data.m_FiscalYearStart, false)) {
        // A.SE and B.SE are recorded as "A.SE", a tab and "B.SE"; A.SE in both roles as a tab and
        // "A.SE"; A.SE alone as "A.SE" and a tab.
        data.m_SieImportSources = selection.m_BalanceFile.CompareNoCase(selection.m_VoucherFile) != 0
                                      ? StrFormat("%s\t%s", selection.m_BalanceFile, selection.m_VoucherFile)
                                      : StrFormat("\t%s", selection.m_BalanceFile);
        data.SetModified(true);
    }
    GetDataHost().RefreshAllViews();
}

void OnUpdateFromFennick()
{
    CBokfData& data = GetBokfData();
    CString sieName, mappingName;
    bool several = false;
    FindImportFilesForYear(sieName, mappingName, several, data.m_FiscalYearStart, data.m_FiscalYearEnd);
    const CString folder = GetSieFolder(true);
    // Both files are needed: without the mapping table nothing is imported either.
    if (sieName.IsEmpty() || mappingName.IsEmpty()) {
        PMessageBoxWarning(StrFormat(LoadResString(IDS_SIECMD_NO_FILES_FOR_YEAR), data.m_FiscalYearStart,
                                     data.m_PeriodEnd, ProductName()),
                           "OK", 1, -1);
        return;
    }
    // With a single match the voucher path stays empty, so the import brings balances only and
    // clears the voucher store.
    CString balanceFile = folder + sieName;
    CString voucherFile;
    if (several) {
        SieImportSelection selection(false);
        selection.m_Folder = folder;
        selection.m_FilterByYear = true;
        selection.m_YearStart = data.m_FiscalYearStart;
        selection.m_YearEnd = data.m_FiscalYearEnd;
        if (selection.SelectFiles(data.m_ClosingKind) != IDOK)
            return;
        // The choice replaces the SIE file found, while the mapping table found for the year is
        // kept.
        balanceFile = selection.m_BalanceFile;
        voucherFile = selection.m_VoucherFile;
    }
    if (!ImportSieFiles(balanceFile, voucherFile, data.m_FiscalYearStart, false))
        return;
    data.m_SieImportSources = StrFormat("%s. %s\t", ProductName(), balanceFile);
    data.SetModified(true);
    // Taken from the SIE folder, even when the user browsed to another one for the SIE file.
    ApplyMappingTable(folder + mappingName);
    GetDataHost().RefreshAllViews();
}

void RegisterSieImportCommands()
{
    CStartupRegistry& registry = GetStartupRegistry();
    // The handlers take no arguments; each fetches the open closing when its command runs, not at
    // registration.
    registry.ReplaceCommand(33040, OnImportSieBalances);
    registry.ReplaceCommand(33045, OnUpdateFromFennick);
}
