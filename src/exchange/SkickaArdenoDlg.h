#pragma once

// "Skicka bokslut": dialog 207 in client-manager mode (the company, then its closing) and 213
// for a launcher start (the client's closings). OK keeps the chosen closing and, in
// client-manager mode, the chosen company's organisation number and name.

#include "app/BaseDialog.h"
#include "platform/gui/Controls.h"
#include "ui/controls/PDialogCombo.h"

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
    // The company drop-down: the rows "name\torganisation number" under "Namn\tOrgnr".
    void FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText) override;
    CString GetComboHeaderText(int ctrlId) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Shows a company (index into the lists, -1 none) in the field and lists its closings.
    void SelectCompany(int index);

    // Set by the caller.
    CString folder;       // the data root whose closings (or companies) are listed
    CString lastCompany;  // preselected when listed
    CString lastClosing;
    // The choice.
    CString closingName;
    CString orgNr;
    CString companyName;
    bool email = false;
    // The companies as two tab-separated parallel lists; a drop-down row's id indexes both.
    CString companyNames;
    CString orgNumbers;

    CPDialogCombo companies;
    CListBox closings;

private:
    bool m_clientManager;
    int m_shownCompany = -1;
    int ChosenCompany() const;
    CString CompanyText(int index) const;
};
