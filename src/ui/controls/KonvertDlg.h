#pragma once

// CKonvertDlg: a modal list of message lines. With dialog 186 it shows the messages of the
// conversion of an older closing ("Konverteringsinformation"); they can be printed from a
// preview, and closing the list before it was printed asks first. With dialog 711 it shows the
// messages of a posting-order export and confirms with "&Fortsätt med exporten".
// The list is printable: the page header carries "Konverteringsinformation" and every message
// is one line in the table font.

#include "platform/gui/Controls.h"
#include "print/PrintData.h"
#include "ui/dialogs/PDialog2.h"

#include <vector>

inline constexpr UINT IDD_KONVERT = 186;
inline constexpr UINT IDD_KONVERT_EXPORT = 711;
inline constexpr int IDC_KONVERT_LIST = 8050;
inline constexpr int IDC_KONVERT_PRINT = 8051;

class CKonvertDlg : public CPDialog2, public CPrintData
{
public:
    CKonvertDlg(UINT dialogId, const std::vector<CString>& messages, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnPrintList();

    // The printable list.
    int Print(int value) override;
    bool PrintPageHeading(int value, int pageInSection) override;

    UINT m_nDialogId;
    std::vector<CString> m_messages;
    bool m_bPrinted = false;
    CListBox m_list;

    DECLARE_MESSAGE_MAP()
};

// Shows the conversion messages of an opened older closing in dialog 186 (nothing for an empty
// list).
void ShowConversionMessageList(const std::vector<CString>& messages);
