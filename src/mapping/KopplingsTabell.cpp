/*
 * Keeps three lists of accounts that the mapping server supplies and answers lookups by account
 * number through maps from number to list position. A load sends a request through
 * RunMappingCommand and hands the reply to a reader, which fills a list and its map together. A
 * store can owe its first two loads, so members that touch the lists settle them through
 * LoadPending, directly or by way of the FindFirst helpers. The pointer lookups leave outputs
 * alone when nothing is found; three reference overloads near the end set defaults and then call
 * them. LoadKopplaKonto or ReadMappingXml must have filled the mappings before FindMapping can
 * find an account.
 */
#include "mapping/KopplingsTabell.h"

#include "data/BokfData.h"
#include "mapping/ChartXml.h"
#include "mapping/MappingProtocol.h"
#include "platform/gui/SystemInfo.h"
#include "values/StrFormat.h"

namespace {

// Null when the closing has no mapping table or one of another class, so the result has to be
// tested. It can also be the very store that asks.
CKopplingsTabell* SharedStore()
{
    return dynamic_cast<CKopplingsTabell*>(GetBokfData().GetMappingTable());
}

} // namespace

CKopplingsTabell::CKopplingsTabell(bool noLoad)
{
    CWaitCursor wait;
    // With noLoad no command is sent, which lets LoadedAtFirstUse set its flag and chart type
    // before anything is loaded.
    if (noLoad)
        return;
    LoadBaseAccounts();
    LoadKontoplan();
}

CKopplingsTabell::~CKopplingsTabell() = default;

std::unique_ptr<CKopplingsTabell> CKopplingsTabell::LoadedAtFirstUse()
{
    auto store = std::make_unique<CKopplingsTabell>(true);
    store->m_LoadPending = true;
    // Fixed now, because the closing's chart type may be another by the time of the first lookup.
    store->m_PendingChartType = GetBokfData().GetChartTypeNameAlt();
    return store;
}

void CKopplingsTabell::LoadPending() const
{
    if (!m_LoadPending)
        return;
    // Cleared before the loads: LoadBaseAccounts and the readers call LoadPending themselves and
    // would otherwise recurse without end. A load that fails here is therefore not tried again by
    // later lookups.
    m_LoadPending = false;
    // Owed since the store was made: a lookup makes them and then finds the lists as the
    // constructor's loads would have left them.
    auto* self = const_cast<CKopplingsTabell*>(this);
    CWaitCursor wait;
    self->LoadBaseAccounts();
    self->LoadKontoplanOf(m_PendingChartType);
}

// ---- loading ------------------------------------------------------------------------------------

bool CKopplingsTabell::LoadBaseAccounts()
{
    // Owed loads go first; left for later, they would replace what this call reads.
    LoadPending();
    CMappingRequest request;
    request.m_Command = kCmdHamtaBaskonton;
    CString data;
    if (!RunMappingCommand(request, "::LoadBaseAccounts", data))
        return false;
    return ReadBaseAccountsXml(data);
}

bool CKopplingsTabell::LoadKontoplan()
{
    LoadPending();
    // Takes the chart type of this moment, which can differ from the one remembered for the first
    // use.
    return LoadKontoplanOf(GetBokfData().GetChartTypeNameAlt());
}

bool CKopplingsTabell::LoadKontoplanOf(const CString& chartType)
{
    CMappingRequest request;
    request.m_Command = kCmdHamtaKontoplan;
    request.m_Parameters.emplace_back("Kontoplanstyp", chartType);
    CString data;
    if (!RunMappingCommand(request, "::LoadKontoplan", data))
        return false;
    return ReadChartXml(data);
}

bool CKopplingsTabell::LoadKopplaKonto(const std::vector<int>* accounts, const std::vector<CString>* names)
{
    LoadPending();
    // List and positions are emptied together, since a position kept from a longer list would send
    // FindFirstMapping past the end. Doing it before the tests is what leaves no old mappings
    // behind after an empty request or a failure.
    m_Mappings.clear();
    m_MappingPositions.clear();
    if (!accounts || accounts->empty())
        return false;
    CMappingRequest request;
    request.m_Command = kCmdKopplaKonton;
    request.m_HasData = true;
    request.m_DataName = "Konton";
    request.m_Data = BuildAccountListXml(
        *accounts, m_RequestBas95 ? CString("BAS95") : GetBokfData().GetChartTypeNameAlt(), names);
    CString data;
    if (!RunMappingCommand(request, "::LoadKopplaKonto", data))
        return false;
    return ReadMappingXml(data);
}

// ---- indexes ------------------------------------------------------------------------------------

const CKoppladeKonto* CKopplingsTabell::FindFirstMapping(int account) const
{
    LoadPending();
    const auto found = m_MappingPositions.find(account);
    // The pointer reaches into the vector, so it holds until the mapping list is next cleared or
    // filled; callers here copy what they need at once.
    return found == m_MappingPositions.end() ? nullptr : &m_Mappings[static_cast<size_t>(found->second)];
}

const CKopplingsKontoInfo* CKopplingsTabell::FindFirstBaseAccount(int number) const
{
    LoadPending();
    const auto found = m_BasePositions.find(number);
    return found == m_BasePositions.end() ? nullptr : &m_BaseAccounts[static_cast<size_t>(found->second)];
}

// ---- readers: each list is indexed by first positions as it is filled -------------------------

bool CKopplingsTabell::ReadBaseAccountsXml(const CString& text)
{
    LoadPending();
    // The leading :: selects the free reader, which the member of the same name would otherwise
    // hide. List and positions are passed in one call so that they stay in step.
    return ::ReadBaseAccountsXml(text, m_BaseAccounts, &m_BasePositions);
}

bool CKopplingsTabell::ReadChartXml(const CString& text)
{
    LoadPending();
    return ::ReadChartXml(text, m_ChartAccounts, &m_ChartPositions);
}

bool CKopplingsTabell::ReadMappingXml(const CString& text)
{
    LoadPending();
    return ::ReadMappingXml(text, m_Mappings, &m_MappingPositions);
}

bool CKopplingsTabell::ReadXmlChartHeader(const CString& text, CString& companyName, CPOrgNo& orgNo,
                                          CString& chartType)
{
    CWaitCursor wait;
    return ::ReadXmlChartHeader(text, companyName, orgNo, chartType);
}

bool CKopplingsTabell::ReadXmlChartFileInfo(const CString& path, CString& savedBy, CPDate& savedOn)
{
    CWaitCursor wait;
    return ::ReadXmlChartFileInfo(path, savedBy, savedOn);
}

// ---- lookups ------------------------------------------------------------------------------------

bool CKopplingsTabell::FindBaseAccount(int number, CKopplingsKontoInfo* out) const
{
    // A null out ends here, before the lookup, and so does not set off owed loads.
    if (!out)
        return false;
    const CKopplingsKontoInfo* entry = FindFirstBaseAccount(number);
    if (!entry)
        return false;
    *out = *entry;
    return true;
}

bool CKopplingsTabell::GetBaseAccountAt(int index, CKopplingsKontoInfo* out) const
{
    CWaitCursor wait;
    // The size means nothing until the owed loads have run: tested earlier, index 0 would be
    // refused in a store not yet filled.
    LoadPending();
    if (!out || index < 0 || static_cast<size_t>(index) >= m_BaseAccounts.size())
        return false;
    *out = m_BaseAccounts[static_cast<size_t>(index)];
    return true;
}

bool CKopplingsTabell::GetChartAccountAt(int index, CKopplingsKontoInfo* out) const
{
    CWaitCursor wait;
    LoadPending();
    if (!out || index < 0 || static_cast<size_t>(index) >= m_ChartAccounts.size())
        return false;
    *out = m_ChartAccounts[static_cast<size_t>(index)];
    return true;
}

bool CKopplingsTabell::GetBaseAccountSru(int baseAccount, int* code1, int* code2) const
{
    CWaitCursor wait;
    const CKopplingsKontoInfo* entry = FindFirstBaseAccount(baseAccount);
    if (!entry)
        return false;
    // Either pointer may be null when the caller wants just one of the codes.
    if (code1)
        *code1 = entry->m_FieldCode1;
    if (code2)
        *code2 = entry->m_FieldCode2;
    return true;
}

int CKopplingsTabell::FindMapping(int account, int* code1, int* code2, CString* name) const
{
    CWaitCursor wait;
    const CKoppladeKonto* entry = FindFirstMapping(account);
    if (!entry)
        return -1;
    // The result is not needed: a mapping whose base account the base chart lacks still gives its
    // name and number, with the codes left as the caller set them.
    GetBaseAccountSru(entry->m_BaseAccount, code1, code2);
    if (name)
        *name = entry->m_Name;
    return entry->m_BaseAccount;
}

bool CKopplingsTabell::GetMappedBaseAccounts(int account, int* baseAccount, int* creditBaseAccount) const
{
    CWaitCursor wait;
    const CKoppladeKonto* entry = FindFirstMapping(account);
    if (!entry)
        return false;
    if (baseAccount)
        *baseAccount = entry->m_BaseAccount;
    if (creditBaseAccount)
        *creditBaseAccount = entry->m_CreditBaseAccount;
    // The outputs are written by now even when the answer is false: a mapping to 1510 with credit
    // account -1 writes both values and answers false.
    return entry->m_BaseAccount != -1 && entry->m_CreditBaseAccount != -1;
}

// Depends on both sides of the mapping: with base account 1510 and credit account -1 the answer is
// -1, not 1510.
int CKopplingsTabell::GetMappedBaseAccount(int account) const
{
    int base = -1;
    int credit = -1;
    return GetMappedBaseAccounts(account, &base, &credit) ? base : -1;
}

int CKopplingsTabell::GetMappedCreditBaseAccount(int account) const
{
    int base = -1;
    int credit = -1;
    return GetMappedBaseAccounts(account, &base, &credit) ? credit : -1;
}

// Asking for a name can change the shared store: when the chart list lacks the account,
// LoadKopplaKonto empties the mappings held there and asks for this one account. Mappings needed
// afterwards must be loaded again.
CString CKopplingsTabell::GetAccountName(int account)
{
    CWaitCursor wait;
    LoadPending();
    const auto inChart = m_ChartPositions.find(account);
    if (inChart != m_ChartPositions.end())
        return m_ChartAccounts[static_cast<size_t>(inChart->second)].m_Name;

    CKopplingsTabell* shared = SharedStore();
    if (shared) {
        const std::vector<int> one{account};
        shared->LoadKopplaKonto(&one);
    }
    int number = account;
    // With chart type 1 the account's own number is replaced by its mapped base account: if 1234
    // is mapped to 1510, the name comes from base account 1510. With other types 1234 itself is
    // looked up.
    if (GetBokfData().m_ChartType == 1)
        number = shared ? shared->FindMapping(account, nullptr, nullptr, nullptr) : -1;
    const CKopplingsKontoInfo* entry = FindFirstBaseAccount(number);
    return entry ? entry->m_Name : CString();
}

// ---- the closing model's seam -------------------------------------------------------------------

bool CKopplingsTabell::FindBaseAccount(int number, CBaseChartEntry& entry) const
{
    const CKopplingsKontoInfo* found = FindFirstBaseAccount(number);
    if (!found)
        return false;
    // Written after the find, so an unknown number leaves entry as the caller had it.
    entry.number = found->m_Number;
    entry.name = found->m_Name;
    entry.fieldCode1 = found->m_FieldCode1;
    entry.fieldCode2 = found->m_FieldCode2;
    return true;
}

std::vector<CString> CKopplingsTabell::GetBaseChartLines() const
{
    LoadPending();
    std::vector<CString> lines;
    lines.reserve(m_BaseAccounts.size());
    // Number 1510 with the name Kundfordringar becomes "1510 Kundfordringar"; list order and
    // duplicates are kept.
    for (const CKopplingsKontoInfo& entry : m_BaseAccounts)
        lines.push_back(StrFormat2("%d %s", entry.m_Number, entry.m_Name));
    return lines;
}

// The address is never null, so an empty vector clears the mappings without a command. The result
// is dropped, and a failure shows as an empty mapping list.
void CKopplingsTabell::LoadKopplaKonto(const std::vector<int>& numbers) { LoadKopplaKonto(&numbers); }

void CKopplingsTabell::LoadKopplaKontoWithNames(const std::vector<int>& numbers, const std::vector<CString>& names)
{
    LoadKopplaKonto(&numbers, &names);
}

void CKopplingsTabell::FindMapping(int number, int& baseAccount, int& code1, int& code2) const
{
    // The pointer overload writes no codes for an unknown account, so the zeros must be set before
    // the call.
    code1 = code2 = 0;
    baseAccount = FindMapping(number, &code1, &code2, nullptr);
}

bool CKopplingsTabell::GetMappedBaseAccounts(int number, int& debitBase, int& creditBase) const
{
    // Zeros remain just when there is no mapping; a mapping without a credit account gives -1
    // there, also with the answer false.
    debitBase = creditBase = 0;
    return GetMappedBaseAccounts(number, &debitBase, &creditBase);
}

bool CKopplingsTabell::GetBaseAccountSru(int baseAccount, int& code1, int& code2) const
{
    code1 = code2 = 0;
    return GetBaseAccountSru(baseAccount, &code1, &code2);
}
