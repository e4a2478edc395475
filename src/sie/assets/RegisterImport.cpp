/*
 * Fetches asset data straight from the register's automation object and hands it to CImportAnl as
 * text. ImportFromRegister works in two rounds, first the company list and then the asset data of
 * the company picked; in each, a command starts the work and PollRegister asks until the result is
 * ready. The replies are XML: status markers are searched as plain text, and the content is read
 * through LoadReplyRoot. Two small dialogs choose the way of import and the company. Most failures
 * are reported where they are found, so callers simply stop.
 */
#include "sie/assets/RegisterImport.h"

#include "app/ProgramSession.h"
#include "data/BokfData.h"
#include "platform/gui/PaintDC.h"
#include "sie/AccountingProgramDlg.h"
#include "sie/assets/ImportAnl.h"
#include "system/MessageBox.h"
#include "system/XMLReader.h"
#include "system/XmlDom.h"
#include "ui/dialogs/AbortDlg.h"
#include "values/Date.h"
#include "values/OrgNo.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <wx/artprov.h>
#include <wx/dc.h>

#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

constexpr UINT kWayTemplate = 223;
constexpr UINT kChartQuestionTemplate = 296;
constexpr UINT kCompanyTemplate = 222;
constexpr int kOk = 1000;
constexpr int kDirect = 2738;
constexpr int kIcon = 9001;
constexpr int kList = 9714;
constexpr int kProgressText = 1487;

void Warn(const CString& text) { PMessageBoxWarning(text, "OK"); }

// The reply searched as plain bytes, as the register writes its markers.
bool Contains(const CString& reply, const char* marker)
{
    return std::strstr(reply.GetString(), marker) != nullptr;
}

// The reply's ROOT element; empty when the reply does not parse or has none.
CPXMLNode LoadReplyRoot(CPXMLReader& reader, const CString& reply)
{
    // The reader belongs to the caller, so the parsed document is still there while the returned
    // node is in use.
    try {
        CreateDomDocument(reader);
    } catch (const std::exception&) {
        // Without a DOM there is no reply to read: the callers treat it as one without ROOT.
        return CPXMLNode();
    }
    if (!reader.Load(reply, nullptr))
        return CPXMLNode();
    return reader.SelectNodeFrom(CPXMLNode(), "/ROOT");
}

// How one poll of the register ended.
enum class PollEnd { Ready, Failed, Cancelled };

// Asks the register for its prepared data until it is ready or failed, letting the waiting
// window messages through between polls so that Cancel works.
PollEnd PollRegister(CDorregExportDispatch& registerObject, CString& reply)
{
    for (;;) {
        // Emptied before each question, so that an earlier answer is not taken for the new one.
        // The caller's string may still hold the reply to the command that started the work.
        reply.Empty();
        registerObject.RunCommand("<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>", reply);
        if (Contains(reply, "<STATUS>OK</STATUS>"))
            return PollEnd::Ready;
        if (Contains(reply, "<STATUS>FEL</STATUS>")) {
            // A failure reply without ROOT has already been reported as a failed fetch: the user
            // is told once.
            CPXMLReader reader;
            if (!LoadReplyRoot(reader, reply)) {
                Warn(LoadResString(35142));
                return PollEnd::Failed;
            }
            // The root is known to exist here, so GetRegisterErrorText shows no warning of its
            // own. An empty error text falls back to the general message.
            const CString text = GetRegisterErrorText(reply);
            Warn(text.IsEmpty() ? LoadResString(35142) : StrFormatRes(35143, text));
            return PollEnd::Failed;
        }
        // Cancel is looked at only after a reply that was neither ready nor failed, so a result
        // that has just arrived wins over a cancel pressed meanwhile. There may be no progress
        // window, hence the null test.
        const bool goOn = PumpAbortMessages() != 0;
        CAbortDlg* progress = GetCurrentAbortDlg();
        if (!goOn || (progress && progress->cancelled)) {
            Warn(LoadResString(35144));
            return PollEnd::Cancelled;
        }
    }
}

// If the window could not be made, the import goes on without it, and EndProgress has the same
// guard.
void StartProgress(CAbortDlg& progress)
{
    progress.Start(kAbortDialogTemplate);
    if (progress.GetSafeHwnd())
        progress.SetStatusText(kProgressText, LoadResString(35141));
}

void EndProgress(CAbortDlg& progress)
{
    if (progress.GetSafeHwnd())
        progress.Finish();
}

} // namespace

// ---- the way ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CImportAnlComVilkenDlg, CPDialog2)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CImportAnlComVilkenDlg::CImportAnlComVilkenDlg(UINT templateId, CWnd* parent)
    : CPDialog2(templateId, parent), m_chartVariant(templateId == kChartQuestionTemplate)
{
}

BOOL CImportAnlComVilkenDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    // The two templates share this class but disable the direct button for different reasons: the
    // chart question when the books come from a SIE file, the other when the register object could
    // not be created.
    const bool direct = m_chartVariant ? GetBokfData().m_BookkeepingProduct.GetValue() != kProgramSieFile
                                       : !m_directUnavailable;
    EnableControl(kDirect, direct);
    return TRUE;
}

BOOL CImportAnlComVilkenDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kOk || id == kDirect)) {
        // The codes 1 and kDirect are what the two functions below switch on; another way of
        // closing falls into their default.
        EndDialog(id == kOk ? 1 : kDirect);
        return TRUE;
    }
    return CPDialog2::OnCommand(wParam, lParam);
}

void CImportAnlComVilkenDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (id != kIcon) {
        Default();
        return;
    }
    wxDC* dc = GetCurrentWxPaintDC();
    if (!item || !dc)
        return;
    const wxBitmap icon = wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX, wxSize(32, 32));
    if (icon.IsOk())
        dc->DrawBitmap(icon, 0, 0, true);
}

int ChooseRegisterImportWay()
{
    CImportAnlComVilkenDlg dialog(kWayTemplate);
    {
        // The probe only tests whether the object can be created. It lives in its own block and is
        // gone before the dialog opens; ImportFromRegister creates its own.
        CDorregExportDispatch probe;
        dialog.m_directUnavailable = FAILED(probe.CreateDispatch(kDorregExportProgId));
    }
    switch (dialog.DoModal()) {
    case 1: return 1;
    case kDirect: return 2;
    default: return 3;
    }
}

// Cancel gives 0 here but 3 in ChooseRegisterImportWay, so the two results cannot be tested alike.
int AskBalanceImportSource()
{
    CImportAnlComVilkenDlg dialog(kChartQuestionTemplate);
    switch (dialog.DoModal()) {
    case 1: return 1;
    case kDirect: return 2;
    default: return 0;
    }
}

// ---- the company chooser ---------------------------------------------------------------------

bool IsClosingsCompany(const CForetagsInfo& company)
{
    // When the closing's own number is rejected by the parser there are no digits to rely on, so
    // the texts are compared, ignoring case. Otherwise the digits decide.
    CPOrgNo closing;
    closing.ParseText(GetBokfData().GetOrgNumberText(), true);
    if (closing.GetState() == ORGNO_STATE_REJECTED)
        return CompareNoCaseSv(closing.FormatText(0), company.orgNumber) == 0;
    CPOrgNo theirs;
    theirs.ParseText(company.orgNumber, true);
    // A company with an unusable number is never offered. An empty number goes on to the digit
    // comparison, which must still find the two equal.
    if (theirs.GetState() != ORGNO_STATE_VALID && theirs.GetState() != ORGNO_STATE_EMPTY)
        return false;
    return theirs.GetDigits() == closing.GetDigits();
}

CImportAnlComDlg::CImportAnlComDlg(const std::vector<CForetagsInfo>* companies, CWnd* parent)
    : CPDialog2(kCompanyTemplate, parent), m_companies(companies)
{
}

BOOL CImportAnlComDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    m_list.AttachToDialog(this, kList, 0);
    // The column definitions hold bare pointers into these strings, so the titles are members that
    // last as long as the dialog.
    m_columnTitles[0] = LoadResString(35146);
    m_columnTitles[1] = LoadResString(35147);
    const CPColumnDef defs[] = {
        {0, 30, 1, 0, 0, m_columnTitles[0].GetString(), nullptr, 0},
        {0, 70, 1, 0, 0, m_columnTitles[1].GetString(), nullptr, 0},
        {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    m_list.AttachHeader(defs);
    FillList();
    return TRUE;
}

void CImportAnlComDlg::FillList()
{
    if (!m_companies)
        return;
    m_list.ResetContent();
    // Only companies matching the closing are listed, so a row number is no index into
    // m_companies. If only the fourth company matches, it stands in row 0, and its id travels as
    // the item's key.
    for (const CForetagsInfo& company : *m_companies)
        if (IsClosingsCompany(company))
            m_list.AddItemWithId(company.orgNumber + "\t" + company.name, company.id);
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
    // With no match OK is disabled, and the user can only cancel.
    EnableControl(kOk, m_list.GetCount() > 0);
}

BOOL CImportAnlComDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((id == kOk && code == BN_CLICKED) || (id == kList && code == LBN_DBLCLK)) {
        OnOK();
        return TRUE;
    }
    // The base class handles the message first, and OK is then enabled or disabled by the
    // selection as it stands afterwards.
    const BOOL handled = CPDialog2::OnCommand(wParam, lParam);
    if (id == kList && code == LBN_SELCHANGE)
        EnableControl(kOk, m_list.GetCurSel() >= 0);
    return handled;
}

void CImportAnlComDlg::OnOK()
{
    const int row = m_list.GetCurSel();
    // A double-click can come without a selected row; the dialog then stays open.
    if (row < 0)
        return;
    m_chosenId = std::atoi(m_list.GetItemKey(row).GetString());
    EndDialog(IDOK);
}

// ---- the replies -----------------------------------------------------------------------------

CString GetRegisterErrorText(const CString& reply)
{
    // Empty means either no ROOT, already reported here, or no error text. A caller that must tell
    // them apart checks the root first, as PollRegister does.
    CPXMLReader reader;
    const CPXMLNode root = LoadReplyRoot(reader, reply);
    if (!root) {
        Warn(LoadResString(35142));
        return CString();
    }
    return GetXmlChildText("FELTEXT", root);
}

// Companies are appended to the caller's vector, which is not emptied first.
bool ParseRegisterCompanies(const CString& reply, std::vector<CForetagsInfo>& companies)
{
    CPXMLReader reader;
    const CPXMLNode root = LoadReplyRoot(reader, reply);
    if (!root || CompareNoCaseSv(GetXmlChildText("RETURTYP", root), "OK") == 0) {
        Warn(LoadResString(35142));
        return false;
    }
    for (CPXMLNode child = XmlFirstChild(root); child; child = XmlNextSibling(child)) {
        if (CompareNoCaseSv(GetXmlNodeName(child), "FÖRETAG") != 0)
            continue;
        CForetagsInfo company;
        // Read into a wider type so the range can be tested before narrowing: 2147483647 is kept,
        // 2147483648 becomes 0.
        const long long number = ImportLeadingInteger(GetXmlAttribute("FÖRETAGSID", child));
        // An id beyond the program's integers names no company of the register.
        company.id = number >= 0 && number <= 0x7fffffff ? static_cast<int>(number) : 0;
        company.name = GetXmlAttribute("NAMN", child);
        company.orgNumber = GetXmlAttribute("ORGNR", child);
        companies.push_back(company);
    }
    return true;
}

// Sets id only when it returns true. An empty list gets its own message, whereas a list without a
// match for the closing still opens the dialog.
bool ReadRegisterCompanies(const CString& reply, std::vector<CForetagsInfo>& companies, int& id)
{
    if (!ParseRegisterCompanies(reply, companies))
        return false;
    if (companies.empty()) {
        Warn(LoadResString(35145));
        return false;
    }
    CImportAnlComDlg dialog(&companies);
    if (dialog.DoModal() != IDOK || dialog.m_chosenId == -1)
        return false;
    id = dialog.m_chosenId;
    return true;
}

// ---- the direct import -----------------------------------------------------------------------

void ImportFromRegister(std::vector<CForetagsInfo>& companies)
{
    CDorregExportDispatch registerObject;
    if (FAILED(registerObject.CreateDispatch(kDorregExportProgId))) {
        Warn(LoadResString(35140));
        return;
    }
    CString customer;
    // The customer number stays empty when there is no session or the program runs standalone, and
    // the command is sent all the same.
    CProgramSession* app = GetProgramSession();
    if (app && !app->m_standalone)
        customer = app->m_launcherData.customerNumber;
    CString reply;
    registerObject.RunCommand("<ROOT><KOMMANDO>SKAPAFÖRETAGSLISTA</KOMMANDO><KUNDNR>" + customer + "</KUNDNR></ROOT>",
                              reply);
    int companyId = -1;
    {
        CAbortDlg progress;
        StartProgress(progress);
        const PollEnd end = PollRegister(registerObject, reply);
        // The progress window is closed before the company chooser can open.
        EndProgress(progress);
        if (end != PollEnd::Ready || !ReadRegisterCompanies(reply, companies, companyId))
            return;
    }
    CString document;
    {
        CAbortDlg progress;
        StartProgress(progress);
        // The register is asked for assets up to the end of the period; ReadAndClassify applies
        // the same limit again to what comes back.
        const CString upTo = GetBokfData().m_PeriodEnd.FormatDate(2, '-');
        registerObject.RunCommand(StrFormat("<ROOT><KOMMANDO>SKAPATILLGÅNGSDATA</KOMMANDO><FÖRETAGSID>%d</FÖRETAGSID>"
                                            "<TILLOCHMED>%s</TILLOCHMED></ROOT>",
                                            companyId, upTo),
                                  reply);
        const PollEnd end = PollRegister(registerObject, document);
        EndProgress(progress);
        // Released before the outcome is tested, so it happens on failure and cancel too, and
        // before the import's own dialogs open.
        registerObject.ReleaseDispatch();
        if (end != PollEnd::Ready)
            return;
    }
    CImportAnl import;
    import.m_fromText = true;
    import.Import(document);
}
