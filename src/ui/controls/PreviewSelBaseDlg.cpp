#include "ui/controls/PreviewSelBaseDlg.h"

#include "platform/gui/Messages.h"
#include "print/MetaHandleStorage.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PMScroll.h"
#include "ui/dialogs/PrintFields.h"
#include "values/StrUtil.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr WORD kNumberEdit = 0x402;  // editable integer
constexpr int kMaxCopies = 20;

int LeadingNumber(const CString& text) { return std::atoi(text.GetString()); }

} // namespace

CPreviewSelBaseDlg::CPreviewSelBaseDlg(UINT templateId, CWnd* parent) : CPDialog2(templateId, parent) {}

BOOL CPreviewSelBaseDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    m_range.AttachGroupIds(this, IDC_SEL_ALL, IDC_SEL_CURRENT, IDC_SEL_RANGE);
    m_range.SetSelection(IDC_SEL_ALL);
    for (CPEdit* edit : {&m_from, &m_to, &m_copies})
    {
        const int id = edit == &m_from ? IDC_SEL_FROM : edit == &m_to ? IDC_SEL_TO : IDC_SEL_COPIES;
        edit->Attach(this, id, kNumberEdit);
        new CPMScroll(edit, true);
    }
    m_copies.SetText(m_strCopies);
    m_sides.Attach(this, IDC_SEL_SIDES);
    m_sides.AddTabbedList(m_nSidesListId);
    m_sides.SetCurSel(0);
    KeepValues();
    return TRUE;
}

LRESULT CPreviewSelBaseDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    CPDialog2::OnControlChanged(wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == IDC_SEL_COPIES && m_copies.m_hWnd)
    {
        const int copies = LeadingNumber(m_copies.GetText());
        if (copies <= 0)
            m_copies.SetTextAndSelect("1");
        else if (copies > kMaxCopies)
            m_copies.SetTextAndSelect("20");
    }
    else if ((id == IDC_SEL_FROM || id == IDC_SEL_TO) && m_from.m_hWnd && m_to.m_hWnd)
        m_range.SetSelection(m_from.IsTextEmpty() && m_to.IsTextEmpty() ? IDC_SEL_ALL : IDC_SEL_RANGE);
    return 0;
}

LRESULT CPreviewSelBaseDlg::OnStep(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id != IDC_SEL_FROM && id != IDC_SEL_TO)
        return CPDialog2::OnStep(wParam, lParam);
    StepPageRange(id == IDC_SEL_FROM ? 0 : 1, &m_from, &m_to, static_cast<int16_t>(HIWORD(wParam)));
    m_range.SetSelection(m_from.IsTextEmpty() && m_to.IsTextEmpty() ? IDC_SEL_ALL : IDC_SEL_RANGE);
    return 0;
}

void CPreviewSelBaseDlg::KeepValues()
{
    if (!m_hWnd)
        return;
    m_nKeptRange = m_range.GetSelection();
    m_strKeptFrom = m_from.m_hWnd ? m_from.GetText() : CString();
    m_strKeptTo = m_to.m_hWnd ? m_to.GetText() : CString();
    m_strKeptCopies = m_copies.m_hWnd ? m_copies.GetText() : CString("1");
    if (m_sides.m_hWnd)
        m_strKeptSides = m_sides.GetText();
}

void CPreviewSelBaseDlg::OnOK()
{
    KeepValues();
    EndDialog(IDOK);
}

void CPreviewSelBaseDlg::OnPdf()
{
    KeepValues();
    EndDialog(m_nPdfId);
}

void CPreviewSelBaseDlg::OnMail()
{
    KeepValues();
    EndDialog(m_nMailId);
}

void CPreviewSelBaseDlg::ReadSelection(PageSelection& selection)
{
    if (m_hWnd)
        KeepValues();
    if (m_nKeptRange == IDC_SEL_RANGE)
    {
        const int from = LeadingNumber(m_strKeptFrom);
        selection.first = from < 1 ? 0 : from - 1;
        CString to = m_strKeptTo;
        to.Trim();
        selection.last = to.IsEmpty() ? INT_MAX : LeadingNumber(to) - 1;
    }
    else if (m_nKeptRange == IDC_SEL_CURRENT)
    {
        const int current = m_nCurrentPage < 1 ? 1 : m_nCurrentPage;
        selection.first = selection.last = current - 1;
    }
    else
    {
        selection.first = 0;
        selection.last = INT_MAX;
    }
    const int copies = LeadingNumber(m_strKeptCopies);
    selection.copies = copies < 0 || copies > kMaxCopies ? 0 : copies;
    // The items of the list: "Udda och jämna sidor", "Udda sidor", "Jämna sidor".
    CString items = LoadResString(m_nSidesListId);
    CString odd, even;
    const int tab1 = items.Find('\t');
    const int tab2 = tab1 >= 0 ? items.Find('\t', tab1 + 1) : -1;
    if (tab1 >= 0)
        odd = tab2 >= 0 ? items.Mid(tab1 + 1, tab2 - tab1 - 1) : items.Mid(tab1 + 1);
    if (tab2 >= 0)
        even = items.Mid(tab2 + 1);
    if (!even.IsEmpty() && m_strKeptSides == even)
    {
        selection.odd = 0;
        selection.even = 1;
    }
    else if (!odd.IsEmpty() && m_strKeptSides == odd)
    {
        selection.odd = 1;
        selection.even = 0;
    }
    else
        selection.odd = selection.even = 1;
}

BEGIN_MESSAGE_MAP(CPreviewSelBaseDlg, CPDialog2)
    ON_COMMAND(IDC_SEL_PRINT, OnOK)
    ON_COMMAND(9602, OnPdf)
    ON_COMMAND(1634, OnMail)
END_MESSAGE_MAP()
