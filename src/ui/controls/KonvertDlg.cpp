/*
 * Fills a list box with the messages on opening and prints the same lines from m_messages.
 * Printing sets m_bPrinted, which OnCancel reads to decide whether closing needs a confirmation.
 */
#include "ui/controls/KonvertDlg.h"

#include "data/BokfData.h"
#include "data/ConvertClosing.h"
#include "print/PageHeader.h"
#include "print/PrintHandler.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

namespace {

constexpr int kOutputPreview = 2;

} // namespace

CKonvertDlg::CKonvertDlg(UINT dialogId, const std::vector<CString>& messages, CWnd* parent)
    : CPDialog2(dialogId, parent), m_nDialogId(dialogId), m_messages(messages)
{
}

BOOL CKonvertDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    // The lines are added only when the template has the list and the subclassing succeeds; Print
    // depends on neither, as it reads m_messages.
    if (GetDlgItem(IDC_KONVERT_LIST) && m_list.SubclassDlgItem(IDC_KONVERT_LIST, this))
        for (const CString& line : m_messages)
            m_list.AddString(line);
    return TRUE;
}

void CKonvertDlg::OnCancel()
{
    // Only dialog 186 asks, and any answer but button 1 keeps it open; dialog 711 goes straight to
    // the base class.
    if (m_nDialogId == IDD_KONVERT && !m_bPrinted &&
        PMessageBoxQuestion(LoadResString(IDS_KONVERT_NOT_PRINTED), LoadResString(IDS_KONVERT_CONTINUE_CANCEL), 1, 2) != 1)
        return;
    CPDialog2::OnCancel();
}

void CKonvertDlg::OnPrintList()
{
    PrintOrPreview(this, kOutputPreview, 0, 1, nullptr);
    // From here on OnCancel closes without asking.
    m_bPrinted = true;
}

bool CKonvertDlg::PrintPageHeading(int, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, LoadResString(IDS_KONVERT_TITLE), pageInSection);
    return true;
}

int CKonvertDlg::Print(int)
{
    CPrintData::SetFont(GetPrintoutFonts().tableFace, FF_SWISS, PrintoutFontSize(90));
    for (const CString& line : m_messages)
        PrintText(line, 1);
    return 1;
}

BEGIN_MESSAGE_MAP(CKonvertDlg, CPDialog2)
    ON_COMMAND(IDC_KONVERT_PRINT, OnPrintList)
END_MESSAGE_MAP()

void ShowConversionMessageList(const std::vector<CString>& messages)
{
    if (messages.empty())
        return;
    CKonvertDlg dialog(IDD_KONVERT, messages);
    dialog.DoModal();
}
