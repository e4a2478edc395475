/*
 * Keeps a horizontal and a vertical print shift per printer in the program's settings and lets the
 * user edit the pair for the current printer. The dialog looks up the device name once when it
 * opens, and that name keys both the read and the later write. Each edit re-reads both fields to
 * decide whether OK is available, and OK reads them once more before storing.
 */
#include "reporteditor/PrintMargins.h"

#include "print/PrinterSelection.h"
#include "system/AppSupport.h"
#include "values/Num.h"

#include <cstdio>

bool GetCurrentPrinterNames(CString& driver, CString& device, CString& port)
{
    return ReadDevNames(GetEffectivePrinterNames(), &driver, &device, &port);
}

CPrinterAdjustment ReadPrinterAdjustment(const char* device)
{
    CPrinterAdjustment adjustment;
    CAppSupport* app = GetAppSupport();
    if (!app || !device || !*device)
        return adjustment;
    const CString entry = app->GetProfileString(app->profileSection, device, "");
    // Fields that do not parse keep their 0: an entry of "5" gives 5, 0, 0 and "5,-3, 1" gives 5,
    // -3, 1.
    if (!entry.IsEmpty())
        std::sscanf(entry.GetString(), "%d,%d, %d", &adjustment.horizontal, &adjustment.vertical, &adjustment.flag);
    return adjustment;
}

bool WritePrinterAdjustment(const char* device, const CPrinterAdjustment& adjustment)
{
    CAppSupport* app = GetAppSupport();
    if (!app || !device || !*device)
        return false;
    CString entry;
    entry.Format("%d,%d, %d", adjustment.horizontal, adjustment.vertical, adjustment.flag);
    return app->WriteProfileString(app->profileSection, device, entry);
}

CPrintMargins::CPrintMargins(CWnd* parent) : CBaseDialog(IDD_PRINT_MARGINS, parent) {}

BOOL CPrintMargins::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CString driver, port;
    GetCurrentPrinterNames(driver, m_device, port);
    const CPrinterAdjustment stored = ReadPrinterAdjustment(m_device);
    // The flag has no control, so it is held here for OnOK to write back unchanged.
    m_flag = stored.flag;
    CString text;
    text.Format("%d", stored.horizontal);
    SetDlgItemText(IDC_PRINTMARGINS_HORIZONTAL, text);
    text.Format("%d", stored.vertical);
    SetDlgItemText(IDC_PRINTMARGINS_VERTICAL, text);
    // Set only after both texts are in, because SetDlgItemText raises EN_CHANGE and the first one
    // would arrive while the vertical field is still empty.
    m_ready = true;
    UpdateOkButton();
    return TRUE;
}

// On empty or unreadable text the result is false and value stays untouched.
bool CPrintMargins::ReadField(int id, int& value) const
{
    CString text;
    GetDlgItemText(id, text);
    if (text.IsEmpty())
        return false;
    CNum0 number;
    if (!number.ParseText(text) || number.HasNoValue())
        return false;
    value = number.ToInt();
    return true;
}

void CPrintMargins::UpdateOkButton()
{
    int horizontal = 0, vertical = 0;
    const bool valid = ReadField(IDC_PRINTMARGINS_HORIZONTAL, horizontal) && ReadField(IDC_PRINTMARGINS_VERTICAL, vertical);
    CWnd* ok = GetDlgItem(IDC_PRINTMARGINS_OK);
    if (ok) {
        ok->EnableWindow(valid);
        // Disabling alone would leave the default-button frame drawn, so the style follows the
        // state.
        ok->SendMessage(BM_SETSTYLE, valid ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
    SetDefID(valid ? IDC_PRINTMARGINS_OK : 0);
}

BOOL CPrintMargins::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((id == IDC_PRINTMARGINS_HORIZONTAL || id == IDC_PRINTMARGINS_VERTICAL) && code == EN_CHANGE) {
        if (m_ready)
            UpdateOkButton();
        return TRUE;
    }
    if (id == IDC_PRINTMARGINS_OK && code == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CPrintMargins::OnOK()
{
    CPrinterAdjustment adjustment;
    // Tested again here, since OnOK can be reached without the button; a bad field leaves the
    // dialog open and nothing stored.
    if (!ReadField(IDC_PRINTMARGINS_HORIZONTAL, adjustment.horizontal) ||
        !ReadField(IDC_PRINTMARGINS_VERTICAL, adjustment.vertical))
        return;
    adjustment.flag = m_flag;
    // Without a printer there is no entry to keep the values under.
    WritePrinterAdjustment(m_device, adjustment);
    EndDialog(IDOK);
}
