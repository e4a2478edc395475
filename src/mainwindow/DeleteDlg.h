#pragma once

// Dialog 194: the closings of a company (or, in the company variant, the companies of the data
// folder) that the user may delete one by one. The dialog is left with "&Stäng" only.

#include "app/BaseDialog.h"
#include "ui/controls/PList.h"

#include <functional>

class CDeleteDlg : public CBaseDialog
{
public:
    explicit CDeleteDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillList();
    void OnDelete();

    CString folder;      // whose sub-folders are listed, with a trailing separator
    CString companyName; // for the label; empty: read from the folder's company file
    CPList list;
    bool closingMode = true;
};

// Asks and deletes one closing folder (closing) or one company folder; folder ends with a
// separator. True when it was deleted. A deletion that fails is reported with the path it
// stopped at, and answers false.
bool DeleteClosingOrCompany(const CString& folder, bool closing);
// Moves a freshly built closing folder to its final name, with waits and retries.
bool RenameClosingFolder(CString from, const CString& to);
// The base followed by the control's current text.
CString AppendEditText(const CString& base, CWnd* edit);
// The waits of the rename (milliseconds); tests record them instead of waiting.
void SetClosingWaitForTesting(std::function<void(int milliseconds)> wait);
// The deletion services the command uses (the main frame's by default); tests replace them.
struct CClosingDeletion
{
    std::function<bool(const CString&)> deleteFolderFiles;
    std::function<bool(const CString&)> deleteSubfolder;
};
void SetClosingDeletionForTesting(const CClosingDeletion* deletion);
