/*
 * Asks for a company's form and writes it with the name to the company file. The dialog serves
 * both the new-closing guide and the opening of a closing without a form; the second way goes
 * through the service class, which splits a company folder into the parts the dialog wants. The
 * form chosen for a new closing is kept in a file-wide variable that the service hands on.
 */
#include "company/CompanyTypeDlg.h"

#include "app/ProgramSession.h"
#include "company/AnnualReportDeletion.h"
#include "company/ForetagsUppg.h"
#include "company/ForetagsUppgAR.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "system/CompanyFile.h"
#include "ui/dialogs/PText.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned IDS_COMPANYTYPE_TITLE = 29700; // "Välj företagsform"
constexpr unsigned IDS_COMPANYTYPE_OK = 29701;    // "&OK"

// Pairs of radio button and form value, ended by -1.
const int kFormRadios[] = {
    IDC_COMPANYTYPE_AB, 1, IDC_COMPANYTYPE_ASSOCIATION, 2, IDC_COMPANYTYPE_PARTNERSHIP, 3, IDC_COMPANYTYPE_SOLE, 4, -1,
};

int g_newClosingCompanyForm = 0;

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The static's "%s" filled with the value.
void FillStatic(CPDialog2& dialog, int id, const CString& value)
{
    // The pattern comes from the text control where there is one, otherwise from the dialog item.
    // Only the first "%s" is replaced; a pattern without one is shown unchanged.
    CString pattern;
    if (CPText* label = CPText::FromItem(&dialog, id))
        pattern = label->text;
    else
        dialog.GetDlgItemText(id, pattern);
    CString text = pattern;
    const int at = pattern.Find("%s");
    if (at >= 0)
        text = pattern.Left(at) + value + pattern.Mid(at + 2);
    dialog.SetItemText(id, text);
}

// The open of a closing whose company has no company form asks the dialog in mode 0.
class CCompanyFormServiceImpl : public CCompanyFormService
{
public:
    // The form is written only after OK; on cancel the caller's value stays as it was.
    bool AskCompanyForm(const CString& companyFolder, const CString& companyName, int& form) override
    {
        CString folder = companyFolder;
        // Trailing separators would make the number empty, so they go first; a lone "/" is kept.
        while (folder.GetLength() > 1 && IsSeparator(folder[folder.GetLength() - 1]))
            folder = folder.Left(folder.GetLength() - 1);
        int cut = folder.GetLength() - 1;
        while (cut >= 0 && !IsSeparator(folder[cut]))
            --cut;
        CSelectCompanyTypeDlg dialog(0);
        // "/data/5560001111/" is cut at index 5: the data folder becomes "/data/" and the number
        // "5560001111". GetCompanyFolder later joins the same two parts again.
        dialog.m_DataFolder = cut >= 0 ? folder.Left(cut + 1) : CString();
        dialog.m_OrgNo = folder.Mid(cut + 1);
        dialog.m_CompanyName = companyName;
        if (dialog.DoModal() != IDOK)
            return false;
        form = dialog.m_CompanyForm.GetValue();
        return true;
    }
    int GetChosenNewClosingForm() override { return g_newClosingCompanyForm; }
};

} // namespace

CString CompanyFolderOf(const CString& dataFolder, const CString& orgNo)
{
    // "/data" and "556" give "/data/556"; "/data/" and "/556" give the same. An empty data folder
    // gets no separator, so the number alone is returned.
    CString folder = dataFolder;
    if (!orgNo.IsEmpty() && IsSeparator(orgNo[0])) {
        while (!folder.IsEmpty() && IsSeparator(folder[folder.GetLength() - 1]))
            folder = folder.Left(folder.GetLength() - 1);
    } else if (!folder.IsEmpty() && !IsSeparator(folder[folder.GetLength() - 1])) {
        folder += "/";
    }
    return folder + orgNo;
}

CSelectCompanyTypeDlg::CSelectCompanyTypeDlg(int mode, CWnd* parent)
    : CBaseDialog(kCompanyTypeTemplate, parent), m_Mode(mode)
{
    // A form is chosen from the start, so OK has a value to store even if the user touches
    // nothing.
    m_CompanyForm.SetValue(1);
}

CString CSelectCompanyTypeDlg::GetCompanyFolder() const
{
    CString dataFolder = m_DataFolder;
    if (dataFolder.IsEmpty())
        if (const CProgramSession* app = GetProgramSession())
            dataFolder = app->m_activeData.dataFolder;
    return CompanyFolderOf(dataFolder, m_OrgNo);
}

BOOL CSelectCompanyTypeDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ConnectRadioGroup(&m_CompanyForm, kFormRadios);
    FillStatic(*this, IDC_COMPANYTYPE_ORGNO, m_OrgNo);
    FillStatic(*this, IDC_COMPANYTYPE_NAME, m_CompanyName);
    if (m_Mode == 0) {
        SetItemText(IDC_COMPANYTYPE_NEXT, LoadResString(IDS_COMPANYTYPE_OK));
        CWnd* next = GetDlgItem(IDC_COMPANYTYPE_NEXT);
        CWnd* help = GetDlgItem(IDC_COMPANYTYPE_HELP);
        // Both rectangles are read before either button moves; otherwise the second would be given
        // the place the first has just taken.
        if (next && help) {
            CRect nextRect, helpRect;
            GetControlRect(IDC_COMPANYTYPE_NEXT, nextRect);
            GetControlRect(IDC_COMPANYTYPE_HELP, helpRect);
            next->MoveWindow(helpRect.left, helpRect.top, helpRect.Width(), helpRect.Height());
            help->MoveWindow(nextRect.left, nextRect.top, nextRect.Width(), nextRect.Height());
        }
        SetWindowText(LoadResString(IDS_COMPANYTYPE_TITLE));
    }
    CInfoTextSupport::Attach(this, false);
    return TRUE;
}

BOOL CSelectCompanyTypeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The guide's button has an id of its own, so it is led to OnOK here together with the plain
    // IDOK.
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDC_COMPANYTYPE_NEXT || LOWORD(wParam) == IDOK)) {
        OnOK();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CSelectCompanyTypeDlg::OnOK()
{
    // The radio choice is taken into m_CompanyForm before the file is written from it.
    SaveData();
    // A file that cannot be written is no reason to keep the user here: the caller keeps the
    // form in the closing it goes on with.
    WriteBolagBin(GetCompanyFolder(), m_CompanyName, m_CompanyForm.GetValue());
    EndDialog(IDOK);
}

int GetNewClosingCompanyForm()
{
    return g_newClosingCompanyForm;
}

void SetNewClosingCompanyForm(int form)
{
    g_newClosingCompanyForm = form;
}

void RegisterCompanyParts()
{
    // The service must outlive this call, as only its address is registered.
    static CCompanyFormServiceImpl companyForms;
    SetCompanyFormService(&companyForms);
    RegisterAnnualReportDeletion();
    RegisterCompanyInfoPage();
    RegisterForetagsUppgARPage();
}
