/*
 * Runs one step of the new-closing guide per call: a page number picks a handler, which copies
 * values from the caller's CNewClosingPageValues into a dialog, runs it modally and, as a rule,
 * copies the answers back when it ends with IDOK. Guide pages are created on first use and kept,
 * so they still hold their own fields when shown again, while the company form, SIE and chart
 * dialogs start afresh. The command gets here through a runner that looks up g_currentPages at
 * call time, so the pages must be registered first; with none registered the runner answers
 * IDCANCEL.
 */
#include "company/NewClosingPages.h"

#include "company/CompanyTypeDlg.h"
#include "company/StartGuidePages.h"
#include "pages/accounts/KontoDlg.h"
#include "sie/SieImportCommands.h"
#include "app/ProgramSession.h"
#include "platform/gui/SystemInfo.h"

#include <cstdlib>

namespace {

// Borrowed, not owned: it has to be set back to null before the pages object is destroyed.
CNewClosingProgramPages* g_currentPages = nullptr;

CWnd* PageParent() { return AfxGetMainWnd(); }

// A "YYYY-MM-DD" text of a page as a date; no date for anything else.
CPDate DateOf(const CString& text)
{
    CPDate date;
    // The shape is tested first because atoi turns letters into 0 without complaint. "2024-06-30"
    // gives 2024, 6 and 30, while "2024-6-30" has 9 characters and gives no date.
    if (text.GetLength() == 10 && text[4] == '-' && text[7] == '-' &&
        date.SetDate(std::atoi(text.Left(4)), std::atoi(text.Mid(5, 2)), std::atoi(text.Mid(8, 2))) &&
        date.IsValid())
        return date;
    return CPDate();
}

bool IsStandalone()
{
    // Without a session the program counts as not standalone.
    CProgramSession* app = GetProgramSession();
    return app && app->m_standalone;
}

} // namespace

// Defined here and not in the header, where the page classes are incomplete types that unique_ptr
// could not delete.
CNewClosingProgramPages::CNewClosingProgramPages() = default;
CNewClosingProgramPages::~CNewClosingProgramPages() = default;

int CNewClosingProgramPages::Show(int page, CNewClosingPageValues& values)
{
    switch (page) {
    case 203: return ShowCompanyPage(values);
    case NEWCLOSING_SHOW_COMPANY_FORM: return ShowCompanyForm(values);
    case 120: return ShowSourcePage(values);
    case 121: return ShowBasicPage(values);
    case 122: return ShowChartSourcePage(values);
    case 123:
    case 124: return ShowBaseChartPage(page, values);
    case 126:
    case 127: return ShowActionPage(page, values);
    case NEWCLOSING_SHOW_SIE_FILES: return ShowSieFiles(values);
    case NEWCLOSING_SHOW_CHART: return ShowChart();
    default: return IDCANCEL;
    }
}

int CNewClosingProgramPages::ShowCompanyPage(CNewClosingPageValues& values)
{
    // The preselected company is handed over at creation alone, since the page empties it after
    // using it once.
    if (!m_company) {
        m_company = std::make_unique<CStartGuideBolag>(PageParent());
        m_company->m_PreselectEntry = values.preselectedCompany;
    }
    m_company->m_DataFolder = values.baseDataFolder;
    const int end = static_cast<int>(m_company->DoModal());
    if (end == IDOK) {
        values.createCompany = m_company->m_Choice == kGuideNewCompany;
        values.companyFolderPath = WithoutSeparator(m_company->m_CompanyFolder);
        values.orgNumber = m_company->m_OrgNumber;
        values.companyName = m_company->m_CompanyName;
        values.companyForm = m_company->m_CompanyForm;
    }
    return end;
}

int CNewClosingProgramPages::ShowCompanyForm(CNewClosingPageValues& values)
{
    CSelectCompanyTypeDlg dialog(1, PageParent());
    dialog.m_OrgNo = values.orgNumber;
    dialog.m_CompanyName = values.companyName;
    dialog.m_DataFolder = values.baseDataFolder;
    const int end = static_cast<int>(dialog.DoModal());
    // The answer goes to its own field, so companyForm from the company page stays as it was.
    if (end == IDOK)
        values.chosenCompanyForm = dialog.m_CompanyForm.GetInt(1);
    return end;
}

int CNewClosingProgramPages::ShowSourcePage(CNewClosingPageValues& values)
{
    if (!m_source)
        m_source = std::make_unique<CStartGuide0>(PageParent());
    // Set again before each showing, because the page's OnOK extends this path with the name of
    // the chosen closing.
    m_source->m_CompanyFolder = values.companyFolder;
    const int end = static_cast<int>(m_source->DoModal());
    if (end == IDOK) {
        values.sourceChoice120 = m_source->m_Choice;
        // The name may stem from an earlier showing, so sourceChoice120 tells whether it applies.
        values.earlierClosingName = m_source->m_ChosenClosing;
    }
    return end;
}

int CNewClosingProgramPages::ShowBasicPage(CNewClosingPageValues& values)
{
    if (!m_basic)
        m_basic = std::make_unique<CStartGuide1>(PageParent());
    CStartGuide1& page = *m_basic;
    // The proposals are given once; repeating them would overwrite what the user entered before
    // going back.
    if (!m_basicShown) {
        m_basicShown = true;
        page.m_StartMonthDay = values.startMonthDay;
        page.m_EndMonthDay = values.endMonthDay;
        page.m_DefaultYear = values.defaultYear;
        page.m_PresetStart = values.presetStart;
        page.m_PresetEnd = values.presetEnd;
        page.m_ClosingName = values.closingName;
        page.m_StandAlone = IsStandalone();
    }
    // Borrowed from this object, and null if the company page has not been shown.
    page.m_CompanyPage = m_company.get();
    page.m_BasedOn = values.basedOnEarlier;
    page.m_EarlierHandedOver = values.basedOnEarlier;
    page.m_EarlierAnnual = values.earlierAnnual;
    page.m_EarlierMonths = values.earlierPeriodMonths;
    page.m_EarlierStatutory2 = values.earlierStatutory2;
    page.m_EarlierName = values.earlierName;
    // A one-time request: it must be carried out before DoModal, which fills the edits from the
    // texts, and is then cleared so that a later proposal survives.
    if (values.dropPrevYear) {
        page.DropProposedPreviousYear();
        values.dropPrevYear = false;
    }
    const int end = static_cast<int>(page.DoModal());
    if (end == IDOK) {
        values.closingName = page.m_ClosingName;
        // The getters read texts saved in the page's fields, since its controls are gone once
        // DoModal returns.
        values.yearStart = DateOf(page.GetStartText());
        values.yearEnd = DateOf(page.GetEndText());
        values.periodEnd = DateOf(page.GetPeriodEndText());
        values.prevStart = DateOf(page.GetPrevStartText());
        values.prevEnd = DateOf(page.GetPrevEndText());
        values.prevPeriodEnd = DateOf(page.GetPrevPeriodEndText());
        values.prevYearProposed = page.PreviousYearIsProposed();
        values.annualClosing = page.IsAnnualClosing();
        values.ruleSet = page.m_RuleSet.GetInt(0);
        values.removeAnnualReport = page.m_RemoveAnnualReport;
        values.recreateStatements = page.m_RecreateStatements;
    }
    return end;
}

int CNewClosingProgramPages::ShowChartSourcePage(CNewClosingPageValues& values)
{
    if (!m_chartSource)
        m_chartSource = std::make_unique<CStartGuide2>(PageParent());
    m_chartSource->m_Choice = values.sourceChoice;
    const int end = static_cast<int>(m_chartSource->DoModal());
    if (end == IDOK)
        values.sourceChoice = m_chartSource->m_Choice;
    return end;
}

int CNewClosingProgramPages::ShowBaseChartPage(int page, CNewClosingPageValues& values)
{
    // A reference to the member itself, so that a newly created page stays there. The two pages
    // are kept apart because the dialog id is fixed at construction.
    std::unique_ptr<CStartGuideBPL>& slot = page == 123 ? m_manualChart : m_baseChart;
    if (!slot)
        slot = std::make_unique<CStartGuideBPL>(static_cast<UINT>(page), PageParent());
    slot->m_Choice = values.chartChoice;
    slot->m_BasedOn = values.basedOnEarlier;
    const int end = static_cast<int>(slot->DoModal());
    if (end == IDOK) {
        values.chartChoice = slot->m_Choice;
        values.suggestAccounts = slot->m_SuggestAccounts;
    }
    return end;
}

int CNewClosingProgramPages::ShowActionPage(int page, CNewClosingPageValues& values)
{
    std::unique_ptr<CStartGuideKnapp>& slot = page == 126 ? m_checkChart : m_mapping;
    if (!slot)
        slot = std::make_unique<CStartGuideKnapp>(static_cast<UINT>(page), PageParent());
    // Refreshed at each showing, as the user may have gone back and changed the name or the year.
    // Nothing is copied back; the end code is the whole answer.
    if (page == 127) {
        slot->m_CompanyFolder = values.mappingCompanyFolder;
        slot->m_OrgNumber = values.mappingOrgNumber;
        slot->m_ClosingName = values.closingName;
        slot->m_YearStart = values.yearStart;
        slot->m_YearEnd = values.yearEnd;
        slot->m_Unlinked = values.mappingNeedsAttention;
    }
    return static_cast<int>(slot->DoModal());
}

int CNewClosingProgramPages::ShowSieFiles(CNewClosingPageValues& values)
{
    SieImportSelection selection(true);
    selection.m_Folder = values.sieFolder;
    selection.m_YearStart = values.yearStart;
    // The range ends with the period, so an interim report to 2024-06-30 does not ask for the full
    // year.
    selection.m_YearEnd = values.periodEnd;
    const int end = selection.SelectFiles(values.sieClosingKind);
    // Kept even after a cancel, so that the next showing starts from the same folder.
    values.sieFolder = selection.m_Folder;
    if (end == IDOK) {
        values.balanceFile = selection.m_BalanceFile;
        values.voucherFile = selection.m_VoucherFile;
    }
    return end;
}

int CNewClosingProgramPages::ShowChart()
{
    CKontoDlg chart(NEWCLOSING_SHOW_CHART, PageParent(), true);
    return static_cast<int>(chart.DoModal());
}

NewClosingPageRunner ProgramNewClosingPageRunner()
{
    return [](int page, CNewClosingPageValues& values) {
        return g_currentPages ? g_currentPages->Show(page, values) : static_cast<int>(IDCANCEL);
    };
}

// The earlier pointer is not saved, so a nested run would have to put it back itself.
void SetCurrentNewClosingPages(CNewClosingProgramPages* pages) { g_currentPages = pages; }
