#include "pages/schedules/management/ProgramClosingHosts.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/Help.h"
#include "app/PageViewTable.h"
#include "data/BokfData.h"
#include "data/DamagedFile.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "integration/morvel/MorvelPort.h"
#include "mapping/KopplingsTabell.h"
#include "report/ReportClosing.h"
#include "report/ReportUnit.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/main/MainSchedule.h"
#include "statements/StatementGroups.h"
#include "statements/RRFunk.h"
#include "statements/StatementLoad.h"
#include "system/CompanyFile.h"
#include "system/Path.h"
#include "values/OrgNo.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kAttachmentScheduleType = 70;

// The first non-empty text of the active start data and of the launcher's.
CString StartDataText(CString CKHAppData::*field)
{
    const CProgramSession* app = GetProgramSession();
    if (!app)
        return CString();
    const CString& active = app->m_activeData.*field;
    return active.IsEmpty() ? app->m_launcherData.*field : active;
}

CBilageNodeInfo* ScheduleTreeNodeAt(int index)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    if (index < 0 || index >= tree.GetCount())
        return nullptr;
    return dynamic_cast<CBilageNodeInfo*>(tree.GetAt(index));
}

} // namespace

void CProgramDataHost::ResetRRFunkFigures(CRRFunkFigures& figures)
{
    ResetRRFunkFiguresToTable(figures);
}

void CProgramDataHost::RebuildRRFunkTexts(CRRFunkFigures& figures)
{
    ConvertRRFunkNames(figures);
}

bool CProgramDataHost::IsCompanyEdition() const
{
    CProgramSession* app = GetProgramSession();
    return app && app->m_standalone;
}

bool CProgramDataHost::IsUnattended() const
{
    CProgramSession* app = GetProgramSession();
    return app && app->m_automation;
}

int CProgramDataHost::GetCompanyFormCode() const
{
    CProgramSession* app = GetProgramSession();
    return app ? app->m_activeData.companyKind : 0;
}

bool CProgramDataHost::IsSmallBusinessProgramRegistered() const { return IsMorvelInstalled(); }

namespace {

struct HeldSignature
{
    int holders = 0;
    bool known = false;
    CString signature;
};

HeldSignature& Held()
{
    static HeldSignature held;
    return held;
}

} // namespace

COneUserSignature::COneUserSignature()
{
    ++Held().holders;
}

COneUserSignature::~COneUserSignature()
{
    HeldSignature& held = Held();
    if (--held.holders == 0) {
        held.known = false;
        held.signature.Empty();
    }
}

CString CProgramDataHost::GetUserSignature() const
{
    HeldSignature& held = Held();
    if (held.holders > 0 && held.known)
        return held.signature;
    const CProgramSession* app = GetProgramSession();
    if (!app)
        return CString();
    // A standalone start signs with the signature kept in the settings, which the welcome
    // dialog may have changed since the start; a launcher start with the launcher's.
    CString signature = app->m_standalone ? GetSignature() : CString();
    if (signature.IsEmpty())
        signature = StartDataText(&CKHAppData::signature);
    if (held.holders > 0) {
        held.known = true;
        held.signature = signature;
    }
    return signature;
}

CString CProgramDataHost::GetOrgNumberText() const
{
    const CString stored = StartDataText(&CKHAppData::orgNumber);
    CPOrgNoEx number;
    if (stored.IsEmpty() || !number.ParseText(stored, false) || !number.HasNumber())
        return stored;
    return number.FormatText(0);
}

CString CProgramDataHost::GetCompanyDataText() const
{
    return GetReportCompanyName();
}

CString CProgramDataHost::GetReportCompanyName() const
{
    // The name the company page keeps for reports, when the user gave one; else the company's.
    const CString reportName = StartDataText(&CKHAppData::displayName);
    if (!reportName.IsEmpty())
        return reportName;
    const CString name = StartDataText(&CKHAppData::companyName);
    return name.IsEmpty() ? CString(GetBokfData().m_CompanyName) : name;
}

// ---- the report variables ---------------------------------------------------------------------

namespace {

// The company data's texts and the variables they are, in both directions.
struct CVariableField
{
    CString CKHAppData::*company;
    CString CCompanyVariables::*variable;
};

constexpr CVariableField kVariableFields[] = {
    {&CKHAppData::address, &CCompanyVariables::address},
    {&CKHAppData::town, &CCompanyVariables::town},
    {&CKHAppData::postcode, &CCompanyVariables::postcode},
    {&CKHAppData::telephone, &CCompanyVariables::telephone},
    {&CKHAppData::fax, &CCompanyVariables::fax},
    {&CKHAppData::email, &CCompanyVariables::email},
    {&CKHAppData::visitingAddress, &CCompanyVariables::visitingAddress},
    {&CKHAppData::contactPerson, &CCompanyVariables::contactPerson},
    {&CKHAppData::sharesA, &CCompanyVariables::aShares},
    {&CKHAppData::sharesB, &CCompanyVariables::bShares},
    {&CKHAppData::nominalA, &CCompanyVariables::nominalValueA},
    {&CKHAppData::nominalB, &CCompanyVariables::nominalValueB},
    {&CKHAppData::votesA, &CCompanyVariables::votesA},
    {&CKHAppData::votesB, &CCompanyVariables::votesB},
    {&CKHAppData::womenNow, &CCompanyVariables::women},
    {&CKHAppData::womenBefore, &CCompanyVariables::womenPrevYear},
    {&CKHAppData::menNow, &CCompanyVariables::men},
    {&CKHAppData::menBefore, &CCompanyVariables::menPrevYear},
    {&CKHAppData::boardSeat, &CCompanyVariables::boardSeat},
};

CKHAppData* CompanyDataCopy(bool secondCopy)
{
    CProgramSession* app = GetProgramSession();
    if (!app)
        return nullptr;
    return secondCopy ? &app->m_launcherData : &app->m_activeData;
}

} // namespace

CCompanyVariables& CProgramReportVariableHost::GetCompanyVariables(bool secondCopy)
{
    CCompanyVariables& variables = CReportVariableHost::GetCompanyVariables(secondCopy);
    const CKHAppData* company = CompanyDataCopy(secondCopy);
    if (!company)
        return variables;
    for (const CVariableField& field : kVariableFields)
        variables.*field.variable = company->*field.company;
    variables.userVariables.clear();
    for (const CUserValue& user : company->userValues)
        variables.userVariables.emplace_back(user.name, user.value);
    return variables;
}

CString CProgramReportVariableHost::GetUnitText(bool english)
{
    return GetReportAmountUnit(english);
}

void CProgramReportVariableHost::CompanyVariablesChanged(bool secondCopy)
{
    CKHAppData* company = CompanyDataCopy(secondCopy);
    if (!company)
        return;
    const CCompanyVariables& variables = CReportVariableHost::GetCompanyVariables(secondCopy);
    for (const CVariableField& field : kVariableFields)
        company->*field.company = variables.*field.variable;
    for (size_t i = 0; i < company->userValues.size() && i < variables.userVariables.size(); ++i)
        company->userValues[i].value = variables.userVariables[i].second;
}

void CProgramDataHost::SetLegacyCompanyTexts(const CString& name, const CString& orgNo, const CString& /*text*/)
{
    CProgramSession* app = GetProgramSession();
    if (!app)
        return;
    if (app->m_activeData.companyName.IsEmpty())
        app->m_activeData.companyName = name;
    if (app->m_activeData.orgNumber.IsEmpty())
        app->m_activeData.orgNumber = orgNo;
}

void CProgramDataHost::RefreshAllViews()
{
    GetPageViewTable().NotifyAllViews();
}

void CProgramOpenClosingHost::ShowHelpTopic(unsigned topic)
{
    RunHelpRequest(topic, kHelpContext);
}

bool RemoveAttachmentOfNode(int nodeId)
{
    COLEExDoc* document = GetOleHandler().GetDocument();
    if (!document)
        return false;
    auto& items = document->m_items;
    const auto end = std::remove_if(items.begin(), items.end(),
                                    [nodeId](const COLEExCntrItem& item) { return item.m_nodeId == nodeId; });
    if (end == items.end())
        return false;
    items.erase(end, items.end());
    document->m_modified = true;
    return true;
}

void CProgramNewClosingHost::DeleteScheduleOfNode(int index)
{
    CBilageNodeInfo* node = ScheduleTreeNodeAt(index);
    if (!node)
        return;
    // Every schedule of the subtree goes with the node; their attachments first.
    CTreeNodePtrList& tree = GetScheduleTree();
    for (CNodeInfo* q = node; q && q != &g_EndNode; q = tree.GetNextNode(q)) {
        if (q != node && q->m_level <= node->m_level)
            break;
        if (const auto* row = dynamic_cast<const CBilageNodeInfo*>(q); row && row->m_scheduleType == kAttachmentScheduleType)
            RemoveAttachmentOfNode(row->m_nodeId);
    }
    if (CBlkData* schedule = node->GetScheduleObject())
        schedule->OnRemove();
    // The node's destructor takes its schedule out of the closing.
    tree.RemoveSubtree(node);
    GetScheduleHost().OnScheduleTreeChanged();
    GetBokfData().SetModified(true);
}

void CProgramNewClosingHost::ResetNodeObject(int index)
{
    CBilageNodeInfo* node = ScheduleTreeNodeAt(index);
    if (auto* schedule = node ? dynamic_cast<CBlkData2*>(node->GetScheduleObject()) : nullptr)
        schedule->ClearAll();
}

void CProgramOpenClosingHost::CreateMappingTable()
{
    // Its two server commands run when a page, a check or an export first asks it, not in the
    // open.
    GetBokfData().SetMappingTable(CKopplingsTabell::LoadedAtFirstUse());
}

void CProgramOpenClosingHost::SetCompanyForm(int form)
{
    if (CProgramSession* app = GetProgramSession())
        app->m_activeData.companyKind = form;
}

namespace {
CCompanyFormService* g_companyFormService = nullptr;
} // namespace

CCompanyFormService* SetCompanyFormService(CCompanyFormService* service)
{
    CCompanyFormService* previous = g_companyFormService;
    g_companyFormService = service;
    return previous;
}

CCompanyFormService* GetCompanyFormService()
{
    return g_companyFormService;
}

bool CProgramOpenClosingHost::AskCompanyForm(const CString& /*closingName*/, const CString& companyName,
                                             const CString& companyFolder)
{
    int form = 0;
    if (!g_companyFormService || !g_companyFormService->AskCompanyForm(companyFolder, companyName, form))
        return false;
    SetCompanyForm(form);
    return true;
}

int CProgramOpenClosingHost::GetChosenNewClosingForm()
{
    return g_companyFormService ? g_companyFormService->GetChosenNewClosingForm() : 0;
}

CString CProgramOpenClosingHost::ReadCompanyFileForm(const CString& companyFolder)
{
    // A damaged company file is told and set aside; the form is then asked anew. One that could
    // not be moved is told once, not at every read of the same open.
    bool missing = false;
    if (!companyFolder.IsEmpty() && !IsWholeCompanyFile(companyFolder, missing) && !missing) {
        const CString path = CompanyFilePath(companyFolder, CString());
        if (companyFolder != m_unmovedCompanyFolder)
            ReportDamagedCompanyFile(path);
        m_unmovedCompanyFolder = FileExists(path) ? companyFolder : CString();
        // Set aside, it is missing at the next read: its message has said so already.
        m_missingCompanyFolder = companyFolder;
        return ReadBolagBinCompanyType(companyFolder, CString());
    }
    m_unmovedCompanyFolder.Empty();
    // A company file gone from a closing that has been saved before is told once before the form
    // is asked again; a new company's first closing has no files yet and no company file either.
    if (missing && !companyFolder.IsEmpty() && FileExists(GetBokfData().BuildBinFolderPath("BlkData.bin"))) {
        if (companyFolder != m_missingCompanyFolder)
            ReportMissingCompanyFile(CompanyFilePath(companyFolder, CString()));
        m_missingCompanyFolder = companyFolder;
    } else {
        m_missingCompanyFolder.Empty();
    }
    return ReadBolagBinCompanyType(companyFolder, CString());
}

CString CProgramOpenClosingHost::ReadCompanyFileName(const CString& companyFolder)
{
    return ReadBolagBinCompanyName(companyFolder, CString());
}

CAccountLinkBlock* CProgramDataHost::FindBlockByNodeId(int typeIndex, int nodeId)
{
    return dynamic_cast<CAccountLinkBlock*>(GetScheduleCollection().FindBlockByNodeId(typeIndex, nodeId));
}

CAccountLinkBlock* CProgramDataHost::FindBlockByPosition(int typeIndex, int position)
{
    return dynamic_cast<CAccountLinkBlock*>(GetScheduleCollection().GetBlockInstance(typeIndex, position));
}

// ---- the statement templates -------------------------------------------------------------------

void CProgramOpenClosingHost::LoadStatementTemplates(const CString& /*binFolder*/)
{
    // The files the load reads: the open closing's. A closing without either of them (made
    // before it had templates, or its files removed) gets the standard ones; a single missing
    // file leaves its template empty.
    const CBokfData& data = GetBokfData();
    const bool neither = !FileExists(data.BuildBinFolderPath("Br.bin")) && !FileExists(data.BuildBinFolderPath("Rr.bin"));
    // A file that cannot be read whole is set aside and the closing opens read-only, so that
    // what could be read of it is never saved over what it held.
    if (!neither)
        for (const char* name : {"Br.bin", "Rr.bin"}) {
            const CString path = data.BuildBinFolderPath(name);
            bool missing = false;
            if (!IsWholeTemplateFile(path, missing))
                ReportDamagedClosingFile(path, missing);
        }
    LoadBrRrTemplates(neither, true, true);
    // The gross row as the closing file gave it, the group rows from the standard table.
    RebuildStandardRows();
}

void CProgramOpenClosingHost::ConvertOldTemplateTree(const CString& path)
{
    CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
    balance.DeleteAll();
    income.DeleteAll();
    // A tree that reads only in part converts what was read, but the file is set aside and the
    // closing opens read-only, so that the conversion never saves the part over the whole.
    if (!balance.LoadFromFile(path, [] { return std::make_unique<CBrRrMallNodeInfo>(); }))
        ReportDamagedClosingFile(path, false);
    CMallLista standard;
    ConvertOldCombinedTemplate(balance, income, standard);
    m_conversionMessages.insert(m_conversionMessages.end(), standard.m_Messages.begin(), standard.m_Messages.end());
}

std::vector<CString> CProgramOpenClosingHost::TakeConversionMessages()
{
    std::vector<CString> messages;
    messages.swap(m_conversionMessages);
    return messages;
}

void CProgramOpenClosingHost::UpdateStatementTemplates(int version)
{
    if (version <= 132)
        FillEnglishTextsFromStandard();
}

CString CProgramOpenClosingHost::BuildSharesText()
{
    const CShareCounts counts = GetStatementHost().GetShareCounts();
    if (counts.aShares.IsEmpty() && counts.bShares.IsEmpty())
        return CString();
    return BuildShareCountText();
}

void CProgramOpenClosingHost::ReplaceInNodeAndTemplateTexts(const CString& from, const CString& to)
{
    if (from.IsEmpty() || from == to)
        return;
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i)
        tree.GetAt(i)->m_text.Replace(from, to);
    CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    for (int i = 0; i < balance.GetCount(); ++i)
        balance.RowAt(i)->m_text.Replace(from, to);
}

std::vector<CTemplateRowKind> CProgramOpenClosingHost::GetBalanceSheetTemplateRows()
{
    const CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    std::vector<CTemplateRowKind> rows;
    rows.reserve(static_cast<size_t>(balance.GetCount()));
    for (int i = 0; i < balance.GetCount(); ++i)
        rows.push_back({static_cast<int>(balance.RowAt(i)->RowId()), balance.RowAt(i)->m_kind});
    return rows;
}

bool CProgramDataHost::SaveStatementTemplates(const CString& /*binFolder*/)
{
    // The templates know the closing's bin folder themselves.
    return SaveClosingTemplates();
}

// ---- the annual report --------------------------------------------------------------------------

CRepElement* CProgramOpenClosingHost::LoadReportDocuments()
{
    bool failed = false;
    CRepElement* document = ReportLoadDocuments(failed);
    m_reportFailed = failed;
    return document;
}

void CProgramOpenClosingHost::ConvertReportDocument(ReportConversion conversion)
{
    ReportConvertDocument(static_cast<int>(conversion));
}

void CProgramOpenClosingHost::FillReportFieldValues()
{
    ReportFillFieldValues();
}

void CProgramNewClosingHost::OnModelReset()
{
    CAttachmentNewClosingHost::OnModelReset();
    ResetStatementContext();
    // The closing data is reset after its hosts; its standard headings are the standard table's
    // again then, and so are the gross and group rows now.
    GetBokfData().BuildStandardHeadings();
    RebuildStandardRows();
    ReportOnModelReset();
}

void CProgramNewClosingHost::RollReportDocument()
{
    ReportRollDocument();
}

void CProgramNewClosingHost::RollReportNotes()
{
    ReportRollNotes();
}

// ---- the statements' host -----------------------------------------------------------------------

void CProgramStatementHost::UpdateScheduleLinksOfRow(uint32_t rowId)
{
    RelinkMainSchedulesOfRow(static_cast<int>(rowId));
}

void CProgramStatementHost::RefreshLinkedSchedule(uint32_t rowId)
{
    RefreshMainSchedulesOfRow(static_cast<int>(rowId));
}

CShareCounts CProgramStatementHost::GetShareCounts()
{
    const CProgramSession* app = GetProgramSession();
    if (!app)
        return {};
    return {app->m_activeData.sharesA, app->m_activeData.sharesB};
}

void RegisterScheduleClosingHosts()
{
    static CProgramOpenClosingHost openHost;
    static CProgramNewClosingHost newHost;
    static CProgramDataHost dataHost;
    static CProgramStatementHost statementHost;
    static CProgramReportVariableHost reportVariables;
    SetReportVariableHost(&reportVariables);
    SetOpenClosingHost(&openHost);
    SetNewClosingHost(&newHost);
    SetDataHost(&dataHost);
    SetStatementHost(&statementHost);
}
