#pragma once

// "Skicka bokslut": dialog 207 in client-manager mode (the company, then its closing) and 213
// for a launcher start (the client's closings). OK keeps the chosen closing and, in
// client-manager mode, the chosen company's organisation number and name.

#include "app/BaseDialog.h"
#include "platform/gui/Controls.h"

inline constexpr int IDC_SEND_TO_FILE = 2896;
inline constexpr int IDC_SEND_BY_MAIL = 1634;
inline constexpr int IDC_SEND_COMPANY = 2502;
inline constexpr int IDC_SEND_CLOSINGS = 2899;

class CSkickaArdenoDlg : public CBaseDialog
{
public:
    CSkickaArdenoDlg(bool clientManagerMode, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    // The closings of the chosen company (or of the folder) again.
    void FillClosings();

    // Set by the caller.
    CString folder;       // the data root whose closings (or companies) are listed
    CString lastCompany;  // preselected when listed
    CString lastClosing;
    // The choice.
    CString closingName;
    CString orgNr;
    CString companyName;
    bool email = false;
    // The companies as two tab-separated parallel lists; the combo's item data indexes both.
    CString companyNames;
    CString orgNumbers;

    CComboBox companies;
    CListBox closings;

private:
    bool m_clientManager;
    int ChosenCompany() const;
};
