#pragma once

// CPCombo: the combo box of the framework. It keeps its value as a text, can carry a key text
// per item, fills itself from tab-separated lists, string resources and code tables, completes
// typed text from its list when type-ahead is on, asks its dialog before every change the user
// makes and reports changes and focus moves.

#include "platform/gui/Controls.h"
#include "ui/dialogs/PCtrl.h"
#include "ui/dialogs/PEdit.h"

// One entry of a code table; a table ends with the code -1 or a null text.
struct PComboCode
{
    int code;
    const char* text;
};

class CPCombo : public CComboBox, public CPCtrl
{
public:
    CPCombo();
    ~CPCombo() override;

    int hasEditPart = 0;
    CString storedText;
    int autoDelete = 0;
    CPEdit editPart;
    int typeAhead = 0;
    int editDoneOnKillFocus = 1;
    WORD inputFlags = 0x401;
    int colourClass = 0;
    int typedLength = 0;
    bool hasItemKeys = false;
    // A completion is queued: the toolkit reports a typed key over a selection as two text
    // changes, which make one completion of the text as it stands once both are done.
    bool completionPending = false;

    int Attach(CWnd* dialog, int id, WORD flags = 0x401);
    void ReadSelection();
    CString GetText();
    void SelectText(const CString& text);
    CPCombo& operator=(CPCombo& other);
    int InsertString(int position, const char* text);
    int AddString(const char* text);
    int DeleteString(int index);
    void ResetContent(bool reselect);
    void AddTabbedList(const char* text);
    void AddTabbedList(unsigned resourceId);
    void AddTabbedKeyList(const char* text);
    void AddTabbedKeyList(unsigned resourceId);
    void AddCodeTable(const PComboCode* table);
    void AutoDropWidth();

    virtual int FindItemByKey(const char* key);
    virtual int InsertItemWithIntKey(int position, const char* text, int key);
    virtual int InsertItemWithKey(int position, const char* text, const char* key);
    virtual int AddItemWithIntKey(const char* text, int key);
    virtual int AddItemWithKey(const char* text, const char* key);
    virtual void FreeItemKey(int index);
    virtual CString GetItemKey(int index);
    virtual int GetSelectedIntKey(int& key);
    virtual int GetSelectedKey(CString& key);
    virtual int SelectByIntKey(int key);
    virtual int SelectByKey(const char* key);
    virtual void ShowContextMenu(UINT flags, int x, int y);

    void LoadFromConnector() override;
    void StoreToConnector() override;

    // Message handlers.
    LRESULT OnControlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditQueryChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditRefused(WPARAM wParam, LPARAM lParam);
    LRESULT OnRejectedKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsValid(WPARAM wParam, LPARAM lParam);
    LRESULT OnCompleteTyping(WPARAM wParam, LPARAM lParam);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnDestroy();
    void OnNcDestroy();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    bool Allowed();
    void FreeAllKeys();
    void ShowStoredInEditPart();
};

// Selects the item equal to the text (case does not matter); without a match a given text
// becomes the window text. A null text stands for the window text. The index or -1.
int SelectTextOrSetText(CWnd* combo, const char* text);
// Completes the typed window text from the first item that begins with it and selects the
// completed part; typedLength holds the length of the last step.
void AutoCompleteFromList(CWnd* combo, int& typedLength);
