#pragma once

// The button classes of the framework: the check box whose state only the class changes, after
// the dialog allowed it; the radio group (one object per button, chained from the group's
// first) that stores the chosen button's id and reports its value; and the owner-drawn push
// button with the flat look, a bitmap, a tooltip, a latched pressed state and the default-button
// role. All of them ask their dialog before a change and report it afterwards.

#include "platform/gui/Controls.h"
#include "ui/dialogs/PCtrl.h"

class CDC;

class CPCheckButton : public CButton, public CPCtrl
{
public:
    CPCheckButton() = default;
    ~CPCheckButton() override;

    int checkState = 0;
    WORD inputFlags = 0x400;
    int modified = 0;
    int autoDelete = 0;

    virtual CString GetValueText();

    int Attach(CWnd* dialog, int id);
    int Attach(HWND window);
    void SetCheck(int state);
    CPCheckButton& operator=(int state)
    {
        SetCheck(state);
        return *this;
    }
    CPCheckButton& operator=(CPCheckButton& other);
    int GetCheckState();
    bool IsChecked() { return GetCheckState() != 0; }
    void Refresh();
    bool Is3State() const;
    bool IsModified() const { return (modified & 2) != 0; }
    bool SetModified(bool on);
    void SetReadOnly(bool readOnly) { inputFlags = readOnly ? 0x800 : 0x400; }

    void LoadFromConnector() override;
    void StoreToConnector() override;

    LRESULT OnControlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsValid(WPARAM, LPARAM) { return CPM_VALID; }
    void OnDestroy();
    void OnNcDestroy();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    void MakeManual();
};

class CPRadio : public CButton, public CPCtrl
{
public:
    CPRadio() = default;
    ~CPRadio() override;

    int selectionRequired = 0;
    int selectedId = -1;
    int groupHead = 0;
    int autoDelete = 0;
    WORD inputFlags = 0x400;
    int modified = 0;
    int controlId = -1;
    int value = -1;
    CPRadio* next = nullptr;
    CPRadio* first = this;
    CWnd* notifyWnd = nullptr;
    int suppressClick = 0;

    virtual CString GetValueText();
    virtual int SetSelection(int id);
    virtual CPRadio* CreateGroupMember() { return new CPRadio; }

    // ids end with -1; values (may be null) match them.
    int AttachGroup(CWnd* dialog, const int* ids, const int* values);
    // (id, value) pairs ended by a pair whose id or value is -1; at most 19.
    int AttachGroupPairs(CWnd* dialog, const int* pairs);
    int AttachGroupIds(CWnd* dialog, int id1, int id2 = -1, int id3 = -1, int id4 = -1, int id5 = -1);
    CPRadio& operator=(int id)
    {
        SetSelection(id);
        return *this;
    }
    int GetSelection() const;
    int GetValue() const;
    bool IsSelected(int id) const { return GetSelection() == id; }
    void ClearSelection();
    int IdOfValue(int v) const;
    CPRadio* FindButton(int id) const;
    int GetIdAt(int n) const;
    int IndexOfId(int id) const;
    void ShowButton(int id, bool show);
    void EnableButton(int id, bool enable);
    bool IsModified() const { return (modified & 2) != 0; }
    bool SetModified(bool on);

    void LoadFromConnector() override;
    void StoreToConnector() override;

    LRESULT OnControlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsValid(WPARAM wParam, LPARAM lParam);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    void OnNcDestroy();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};

// What a button's caption asks for.
struct PButtonCaption
{
    bool framed = true;
    char placement = 0;      // 'L' beside with two spaces, 'l' beside with 2 pixels, else above
    char alignment = 0;      // 'C' or 'c': the centred arrangement
    CString bitmapList;      // "normal" or "normal|disabled"; empty without a bitmap
    CString caption;
    CString tooltip;
    COLORREF transparent = 0x01000000;  // magenta for a lower-case kind letter, else not set
    bool hasBitmap = false;
};

// Reads a button's window text: a first line and optionally "\n" and the tooltip.
PButtonCaption ParseButtonCaptionText(const CString& text);
// The same for a button window: its framed flag, placement code (two letters), bitmap list,
// caption and transparent colour.
void ParseButtonCaption(CWnd* button, bool* framed, CString* placement, CString* bitmapList, CString* caption,
                        COLORREF* transparent);
// The flat button frame of the library (also used by the flat-look controls).
void DrawFlatButtonFrame(CDC* dc, const RECT& rect, bool isDefault, bool hot, bool pressed);

class CPButton : public CButton, public CPCtrl
{
public:
    CPButton();
    ~CPButton() override;

    int look = 0;
    int noTabStop = 0;
    int noFocusRect = 0;
    int autoDelete = 0;
    BYTE down = 0;
    HWND focusBeforeClick = nullptr;
    int savedDefaultId = -1;

    virtual BOOL SetDown(BOOL on);
    virtual BOOL IsDown() const { return down != 0; }
    void DrawItem(DRAWITEMSTRUCT* item) override;

    int Attach(HWND window);
    int Attach(CWnd* dialog, int id);

    LRESULT OnControlCommand(WPARAM, LPARAM) { return 1; }
    LRESULT OnIsValid(WPARAM, LPARAM) { return CPM_VALID; }
    LRESULT OnGetToolTip(WPARAM wParam, LPARAM lParam);
    LRESULT OnClick(WPARAM wParam, LPARAM lParam);
    HBRUSH CtlColor(CDC* dc, UINT kind);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    void OnNcDestroy();
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    void MakeOwnerDrawn();
};

// The shared background brush of the buttons (dialog background colour), made on first use;
// the application makes it again when it applies its colours.
CBrush* GetButtonBrush();
void RecreateButtonBrush();
// "PostBMClick" of the profile, read once (default 1).
int GetPostBMClick();
