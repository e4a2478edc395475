#pragma once

// Dialog 804: which kind of document the annual-report editor creates next: more standard
// documents, an own note or an own document. A K2 annual closing holds only the template's
// documents, so there the two own kinds cannot be chosen. The caller reads the chosen button.

#include "app/BaseDialog.h"
#include "ui/dialogs/PButtons.h"

inline constexpr UINT kArNewDokumentTemplate = 804;

// Controls of the template.
enum : int {
    IDC_ARNEWDOK_STANDARD = 9518,
    IDC_ARNEWDOK_OWN_NOTE = 1007,
    IDC_ARNEWDOK_OWN_DOCUMENT = 9519,
    IDC_ARNEWDOK_CHANGE_CURRENT = 9520,
    IDC_ARNEWDOK_DELETE_CURRENT = 9521,
    IDC_ARNEWDOK_OK = 1000,
};

class CARNewDokumentDlg : public CBaseDialog
{
public:
    explicit CARNewDokumentDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // The button chosen when the dialog ended with IDOK: 9518, 1007 or 9519.
    int GetChoice() const { return m_choice; }

    CPRadio m_kind;

private:
    int m_choice = IDC_ARNEWDOK_STANDARD;
};
