#pragma once

// CPEdit: the typed edit field. It knows what kind of value it holds (text, integer, amount with
// 0 to 6 decimals, date, time, organisation number), lets through only the keys that kind
// takes, can be read-only without being disabled (every change is refused, never ES_READONLY),
// shows numbers right-aligned with thousands separators and a plain edit form while it has the
// focus, writes dates in their normal form when the focus leaves, steps its value on CPM_STEP,
// answers the dialog's control messages and keeps its connector up to date on every keystroke.

#include "platform/gui/Controls.h"
#include "ui/dialogs/PCtrl.h"

class CPDialog;
class CPMScroll;

// Input types (the low five bits of the flags) and the behaviour bits.
inline constexpr WORD kEditTypeMask = 0x001F;
inline constexpr WORD kEditNoMinus = 0x0040;
inline constexpr WORD kEditLeadingPlus = 0x0080;
inline constexpr WORD kEditReadOnlyLook = 0x0200;
inline constexpr WORD kEditEditable = 0x0400;
inline constexpr WORD kEditReadOnly = 0x0800;
inline constexpr WORD kEditHighlight = 0x1000;

// Whether the character may be typed into an edit of the flags holding the text (Ctrl is read
// from the key state).
bool IsCharAllowedForEditType(bool canUndo, WORD flags, const CString& text, UINT ch);
// CPM_VALID or CPM_INVALID for the text in an edit of the flags.
LRESULT EditTextValidity(WORD flags, const CString& text);
// Whether an edit of the type shows its text right-aligned by default.
bool IsRightAlignedEditType(int type);

class CPEdit : public CEdit, public CPCtrl
{
public:
    CPEdit();
    ~CPEdit() override;

    // ---- Fields ---------------------------------------------------------------------------------
    int settingText = 0;
    CString text;
    CPMScroll* companion = nullptr;
    WORD editFlags = 0x401;
    int alignment = -1;
    int colourClass = 0;
    int changeState = 0;
    int autoDelete = 0;
    int enterTarget = 0;
    int ownsUpDown = 0;
    int savedSelStart = 0;
    int savedSelEnd = 0;

    // ---- Virtual operations -----------------------------------------------------------------------
    virtual bool IsMultiLine() const;
    virtual bool SelectAllOnFocus() const;
    virtual CString GetText();
    virtual void SetText(const CString& newText);
    virtual void ShowContextMenu(UINT flags, int x, int y);
    virtual void AddEditCommands();

    void LoadFromConnector() override;
    void StoreToConnector() override;

    // ---- Operations -----------------------------------------------------------------------------
    int Attach(CWnd* dialog, int id, WORD flags);
    int AttachWindow(HWND window, WORD flags);
    WORD SetEditFlags(WORD flags);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return (editFlags & (kEditEditable | kEditReadOnly)) == kEditReadOnly; }
    int GetType() const { return editFlags & kEditTypeMask; }
    void SetTextAndSelect(const CString& newText);
    void RefreshText();
    CString GetEditForm() const;
    int GetInteger();
    bool IsTextEmpty();
    LRESULT QueryChange(int kind);
    bool IsRightAligned() const;

    // The commands.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditUndo();
    void OnEditClear();

    // ---- Message handlers -----------------------------------------------------------------------
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    LRESULT OnSysKeyDown(WPARAM wParam, LPARAM lParam);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnDestroy();
    void OnNcDestroy();
    void PostNcDestroy() override;
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsValid(WPARAM wParam, LPARAM lParam);
    LRESULT OnStep(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetEnterTarget(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsLocked(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuery2F(WPARAM wParam, LPARAM lParam);
    LRESULT OnBuildMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetToolTip(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetModify(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryCornerMarks(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void AfterAttach(WORD flags);
    void ApplyAlignment(bool focused);
    void ReplaceWindowText(const CString& newText);
    void FinishStep(WPARAM wParam, LPARAM lParam);
};

// The focus selection rule of an edit (select all, or the caret at the end, by the settings).
void SelectEditTextOnFocus(CPEdit* edit);

// The library settings of the edits (the main program sets them at start-up).
void SetEditSelectAllOnFocus(int singleLine, int multiLine);
void SetEditCustomBackground(bool on, COLORREF colour);
