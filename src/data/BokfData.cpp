/*
 * Keeps the closing's own settings and returns them to their defaults, answers questions about the
 * company by asking the data host, and tracks the recently opened schedules. The constructor and
 * Reset share ResetOwnFields, so a new object and an emptied one start with the same own values;
 * Reset also empties the account, transaction and voucher stores. The recent list lives in two
 * parallel vectors that must change together. The fiscal-year checks compare the current year with
 * the dates SnapshotFiscalYear stored, and answer false until both are valid.
 */
#include "data/BokfData.h"

#include "data/ClosingSection.h"
#include "data/DataHost.h"
#include "data/DataStrings.h"
#include "data/KontoHanterare.h"
#include "data/ReportVariables.h"
#include "data/TransHanterare.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

// One row of the heading table. Row order matters: the closing file stores the caption and ranges
// of heading 0 alone, and StandardHeading gives the XBRL name to index 0.
struct HeadingText
{
    const char* caption;
    const char* english;
    const char* ranges;
};

// The first is the income-statement heading, the others balance-sheet headings.
const HeadingText kHeadings[CBokfData::kStandardHeadings] = {
    {"Bruttovinst\tBruttoförlust", "Gross profit\tGross loss",
     "3000-3799,4940-4959,4970-4979,4990-4999,3800-3899,3900-3999,4000-4599,4910-4939,4960-4969,4980-4989,"
     "4600-4799,5000-6999"},
    {"Immateriella anläggningstillgångar", "Intangible assets", "1020-1099"},
    {"Materiella anläggningstillgångar", "Tangible assets", "1100-1299"},
    {"Finansiella anläggningstillgångar", "Financial assets", "1310-1369,1371-1399"},
    {"Varulager", "Inventories", "1410-1499"},
    {"Kortfristiga fordringar", "Current receivables", "1510-1599,1610-1689,1691-1799"},
    {"Kortfristiga placeringar", "Investment in securities etc.", "1800-1899"},
    {"Kassa och bank", "Cash and bank balances", "1900-1989,1991-1999"},
    {"Obeskattade reserver", "Untaxed reserves", "2100-2199"},
    {"Avsättningar", "Provisions", "2200-2209,2219-2250,2252-2299"},
    {"Avsättningar för pensioner och liknande förpliktelser enligt\rlagen (1967:531) om tryggande av "
     "pensionsutfästelse m.m.",
     "Provisions for pensions and similar obligations\raccording to regulation of pension commitment etc.",
     "2210-2218"},
    {"Långfristiga skulder", "Non-current liabilities", "2300-2399"},
    {"Kortfristiga skulder", "Current liabilities", "2410-2999"},
};

const char kGrossProfitXbrlName[] = "BruttoresultatResultatrakningKostnadsslagsindeladForkortad";

} // namespace

CBokfData::CBokfData()
{
    ResetOwnFields();
}

CBokfData::~CBokfData() = default;

bool CBokfData::IsModified() const
{
    return CBaseBokfData::IsModified() || GetDataHost().IsOleModified();
}

CString CBokfData::GetCustomerNumber() const
{
    return GetDataHost().GetCustomerNumber();
}

CString CBokfData::GetOrgNumberText() const
{
    return GetDataHost().GetOrgNumberText();
}

CString CBokfData::GetCompanyDataText() const
{
    return GetDataHost().GetCompanyDataText();
}

CString CBokfData::GetCompanyNameText() const
{
    CString name = GetDataHost().GetReportCompanyName();
    // Counting starts at 1 because a text without a line break is still one line. Fifteen breaks
    // therefore make 16 lines and bring the warning text; fourteen still return the name.
    int lines = 1;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] == '\n')
            ++lines;
    if (lines >= 16)
        return LoadResString(IDS_COMPANY_NAME_TOO_MANY_LINES);
    return name;
}

// An index outside 0 to 12 gives a heading with empty texts. ReadHeaderItems also takes heading 0
// from here for files older than version 42, which store no caption or ranges.
CStandardHeading CBokfData::StandardHeading(int i)
{
    CStandardHeading heading;
    if (i < 0 || i >= kStandardHeadings)
        return heading;
    heading.caption = kHeadings[i].caption;
    heading.englishCaption = kHeadings[i].english;
    heading.accountRanges = kHeadings[i].ranges;
    if (i == 0)
        heading.xbrlName = kGrossProfitXbrlName;
    return heading;
}

void CBokfData::BuildStandardHeadings()
{
    for (int i = 0; i < kStandardHeadings; ++i)
        m_StandardHeadings[static_cast<size_t>(i)] = StandardHeading(i);
}

void CBokfData::ResetOwnFields()
{
    BuildStandardHeadings();
    m_ReferenceText.Empty();
    m_ReferenceFlag = 0;
    m_ScheduleTreeFlag1 = 0;
    m_ScheduleTreeFlag2 = 0;
    // This flag starts at 1, unlike the two before it, yet reading a file older than version 71
    // sets it to 0.
    m_ScheduleTreeFlag3 = 1;
    m_MappingDate = CPDate::CPDateToday();
    m_IncomeStatementForm.SetValue(0);
    m_ClosingOption2.SetValue(0);
    m_BookkeepingProduct.SetValue(0);
    m_ClosingOption3 = 0;
    for (CString& stamp : m_StatusStamps)
        stamp.Empty();
    m_LinkedCompanyRef.Empty();
    m_SharesText = "xx aktier";
    m_ElectronicReport.SetValue(0);
    m_ReportFlagB.SetValue(0);
    m_ReportFlagD.SetValue(0);
    m_Framework = FRAMEWORK_NONE;
    m_ReportFlagC.SetValue(0);
    m_InitialYearStart = CPDate();
    m_InitialYearEnd = CPDate();
    m_CompanyEditionFlag = 0;
    m_RecentTypes.clear();
    m_RecentInstances.clear();
}

void CBokfData::Reset()
{
    SetModified(false);
    CDataHost& host = GetDataHost();
    // Windows close before the stores are emptied, so none stays open over data that is going
    // away.
    host.CloseFloatingWindows();
    // The sections of the other stores forget what they hold (schedules, templates, tree
    // nodes, action lists, company data), also the bytes kept of a section nobody reads.
    ResetClosingSections();
    ResetBaseFields();
    ResetOwnFields();
    m_MappingTable.reset();
    GetKontoHanterare().Clear();
    GetKontoHanterare().ClearRowTexts();
    GetKontoHanterare().GetLinkRegistry().Clear();
    GetClosingTransStore().ClearAll();
    GetVoucherStore().ClearAll();
    // Comes last, so that the views are refreshed from the emptied stores.
    host.RefreshAllViews();
}

int CBokfData::GetVariable(int index, CString& name, CString& value, int flag)
{
    return GetCompanyVariable(index, name, value, flag != 0);
}

int CBokfData::FindVariable(const char* name)
{
    return FindCompanyVariable(name);
}

void CBokfData::SetVariable(int index, const char* value)
{
    SetCompanyVariable(index, value);
}

// ---- recently opened schedules ------------------------------------------------------------

void CBokfData::AddIdPair(int type, int instance)
{
    // Removing first keeps a pair from appearing twice: with (5,1),(7,2) in the list, adding (7,2)
    // gives (7,2),(5,1). The list has no upper limit here; the closing file takes the five newest.
    RemoveIdPair(type, instance);
    m_RecentTypes.insert(m_RecentTypes.begin(), type);
    m_RecentInstances.insert(m_RecentInstances.begin(), instance);
}

void CBokfData::OnScheduleOpened(int type, int instance)
{
    AddIdPair(type, instance);
}

void CBokfData::RemoveIdPair(int type, int instance)
{
    // Runs from the back so that an erase shifts only entries already checked. The test comes
    // before the decrement, so an empty list ends at once instead of wrapping the unsigned index.
    for (size_t i = m_RecentTypes.size(); i-- > 0;) {
        if (m_RecentTypes[i] == type && m_RecentInstances[i] == instance) {
            m_RecentTypes.erase(m_RecentTypes.begin() + static_cast<std::ptrdiff_t>(i));
            m_RecentInstances.erase(m_RecentInstances.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::pair<int, int> CBokfData::GetIdPair(int i) const
{
    // WriteHeader relies on the (-1, -1) answer: it asks for five pairs even when fewer exist, and
    // the reader skips such fillers.
    if (i < 0 || i >= GetIdPairCount())
        return {-1, -1};
    return {m_RecentTypes[static_cast<size_t>(i)], m_RecentInstances[static_cast<size_t>(i)]};
}

// ---- small rules --------------------------------------------------------------------------

bool CBokfData::SameFiscalYearBoundary() const
{
    if (!m_InitialYearStart.IsValid() || !m_InitialYearEnd.IsValid())
        return false;
    // One matching end is enough, so this is not the opposite of FiscalYearDiffersFromStored. With
    // 1 January to 31 December stored and a current year of 1 January to 30 June, both return
    // true.
    return m_FiscalYearStart == m_InitialYearStart || m_FiscalYearEnd == m_InitialYearEnd;
}

bool CBokfData::FiscalYearDiffersFromStored() const
{
    if (!m_InitialYearStart.IsValid() || !m_InitialYearEnd.IsValid())
        return false;
    return m_FiscalYearStart != m_InitialYearStart || m_FiscalYearEnd != m_InitialYearEnd;
}

void CBokfData::SnapshotFiscalYear()
{
    // Copies the dates as they stand, valid or not; an invalid one makes both comparisons above
    // return false.
    m_InitialYearStart = m_FiscalYearStart;
    m_InitialYearEnd = m_FiscalYearEnd;
}

bool CBokfData::IsK2WithoutElectronicReport() const
{
    // Looks at the general electronic setting alone; the separate K2 filing setting in
    // m_ReportFlagB has no influence.
    return m_Framework == FRAMEWORK_K2 && m_ElectronicReport.GetValue() == 0;
}

CBokfData& GetBokfData()
{
    // Built on the first call and shared by all callers, so the reader fills the same object that
    // the writer later saves.
    static CBokfData data;
    return data;
}
