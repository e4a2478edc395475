#pragma once

// The direct import from the fixed-asset register: the question of the way (an exported file or
// the register itself), the conversation with the register's export object, the reading of its
// replies and the choice of the register's company that matches the closing.
//
// The register's object is created by its ProgID through the program's own class registry;
// nothing its replies say chooses what runs.

#include "platform/com/DorregExportDispatch.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/PDialog2.h"

#include <vector>

// One company of the register's list.
struct CForetagsInfo
{
    CString orgNumber; // as the register sent it
    CString name;
    int id = 0;
};

// The question of the way; template 223 (the asset import) or 296 (the chart page's question of
// an SIE file or the accounting program). Ends with 1 (button 1000), 2738 or Cancel.
class CImportAnlComVilkenDlg : public CPDialog2
{
public:
    explicit CImportAnlComVilkenDlg(UINT templateId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);

    // Set by the creator for template 223 when the register cannot be reached.
    bool m_directUnavailable = false;

private:
    bool m_chartVariant = false;
    DECLARE_MESSAGE_MAP()
};

// 1 from a file, 2 directly from the register, 3 cancel.
int ChooseRegisterImportWay();
// The chart page's question: 1 an SIE file, 2 the accounting program, 0 cancel.
int AskBalanceImportSource();

// The register's company that matches the closing (template 222).
class CImportAnlComDlg : public CPDialog2
{
public:
    explicit CImportAnlComDlg(const std::vector<CForetagsInfo>* companies, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    CPList& List() { return m_list; }
    // The chosen company's id; -1 until OK.
    int m_chosenId = -1;

private:
    void FillList();

    CPList m_list;
    const std::vector<CForetagsInfo>* m_companies = nullptr;
    CString m_columnTitles[2];
};

// Whether the register's company belongs to the closing by its organisation number: parsed
// digits compared, or, for a closing number that does not parse, the texts.
bool IsClosingsCompany(const CForetagsInfo& company);

// The whole direct import; every outcome is shown to the user.
void ImportFromRegister(std::vector<CForetagsInfo>& companies);
// The trimmed FELTEXT of a failure reply; empty when there is none. A reply without ROOT shows
// "Hämtningen misslyckades.".
CString GetRegisterErrorText(const CString& reply);
// Fills the companies from a company-list reply and lets the user choose one; true with its id.
bool ReadRegisterCompanies(const CString& reply, std::vector<CForetagsInfo>& companies, int& id);
// The company-list reply read into the companies without any choice: false (with its message)
// for a reply that is no company list.
bool ParseRegisterCompanies(const CString& reply, std::vector<CForetagsInfo>& companies);
