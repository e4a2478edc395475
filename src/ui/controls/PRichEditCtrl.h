#pragma once

// CPRichEditCtrl: the formatted editor of "@"-marked report texts. The text is shown with bold,
// italic, underline and superscript runs; it comes in and goes out as RTF in the dialect the
// markup conversions read, so GetMarkupText gives back the report text. Every change the user
// makes is asked of the parent first (CPM_QUERYCHANGE) unless the control is hard read-only, and
// a refused change is reported with CPM_REFUSED; the control is read-only whenever the closing
// may not be changed.
//
// CRichEditCtrl is the window beneath it: a window of the layer's own class holding a wx rich
// text control, answering the edit messages (cut, copy, paste, clear, undo, read-only, selection)
// and taking RTF in and out.

#include "platform/gui/Wnd.h"
#include "ui/dialogs/PCtrl.h"

class wxRichTextCtrl;
class wxKeyEvent;

// The character-format bits of a selection (mask: which effects are known; effects: which are on).
inline constexpr DWORD kCharMaskBold = 0x00000001;
inline constexpr DWORD kCharMaskItalic = 0x00000002;
inline constexpr DWORD kCharMaskUnderline = 0x00000004;
inline constexpr DWORD kCharMaskSuperSub = 0x00030000;
inline constexpr DWORD kCharEffectBold = 0x00000001;
inline constexpr DWORD kCharEffectItalic = 0x00000002;
inline constexpr DWORD kCharEffectUnderline = 0x00000004;
inline constexpr DWORD kCharEffectSubscript = 0x00010000;
inline constexpr DWORD kCharEffectSuperscript = 0x00020000;

struct CCharFormat
{
    DWORD mask = 0;
    DWORD effects = 0;
};

// The class name of the rich-edit window.
inline constexpr const char* kRichEditClassName = "RichEdit20W";

class CRichEditCtrl : public CWnd
{
public:
    CRichEditCtrl();
    ~CRichEditCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Replaces the content by the RTF text (the undo history starts again).
    void SetTextEx(const char* rtf);
    // The content as RTF; empty without a window.
    CString StreamOutRtf() const;
    // The plain text, paragraphs separated by CR LF.
    CString GetPlainText() const;

    // The common format of the selection, or at the caret the format typing would get.
    CCharFormat GetSelectionCharFormat() const;
    // Sets the masked effects on the selection, or at the caret for what is typed next.
    void SetSelectionCharFormat(const CCharFormat& format);

    void GetSel(long& start, long& end) const;
    void SetSel(long start, long end);
    bool CanUndo() const;
    bool IsReadOnlyWindow() const { return m_readOnly; }
    // The wx control itself (null without a window).
    wxRichTextCtrl* GetRichText() const { return m_rich; }

    // The edit messages (WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO, EM_UNDO, EM_CANUNDO,
    // EM_SETREADONLY, EM_GETSEL, EM_SETSEL) and the default of typed characters and keys.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL DestroyWindow() override;

private:
    void OnWxChar(wxKeyEvent& event);
    void OnWxKeyDown(wxKeyEvent& event);
    // Sends a message that came from wx; true when it reached the default (wx goes on with it).
    bool SendFromWx(UINT message, WPARAM wParam, LPARAM lParam);
    void TypeChar(UINT ch);
    void NotifyParent(UINT code);

    wxRichTextCtrl* m_rich = nullptr;
    bool m_readOnly = false;
    bool m_fromWx = false;
    bool m_reachedDefault = false;
    bool m_loading = false;
};

// The application-wide states the control reads, set by the main window: whether the open
// closing may be changed, and whether changes are blocked for the moment; and the switch that
// marks a text being set in code.
struct CRichEditContext
{
    bool changesPermitted = true;
    bool changesBlocked = false;
    bool settingText = false;
};
CRichEditContext& RichEditContext();
void ResetRichEditContext();

class CPRichEditCtrl : public CRichEditCtrl, public CPCtrl
{
public:
    CPRichEditCtrl();

    // Input type 1 (free text), editable after consent.
    WORD editFlags = 0x401;

    // Replaces the content while the context's setting switch is on, then applies the
    // read-only rule.
    void SetRtfText(const CString& rtf);
    CString GetRtfText() const;
    // The report text of the content.
    CString GetMarkupText() const;
    // Toggles (or sets, where the selection is mixed) the effect on the selection; nothing when
    // the closing may not be changed.
    void ToggleCharEffect(DWORD mask, DWORD effect);

    // No change is ever asked for: of the bits 0x400 and 0x800 only 0x800 is set.
    bool IsHardReadOnly() const { return (editFlags & 0x0C00) == 0x0800; }
    // Read-only while changes are not permitted or are blocked.
    void ApplyReadOnlyRule();
    // CPM_QUERYCHANGE to the parent, keeping the selection; a nested request is refused.
    bool AskConsent();

    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditUndo();
    void OnEditClear();
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnContextMenu(CWnd* wnd, CPoint point);
    LRESULT OnBuildMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlCommand(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void ShowContextMenu(int x, int y);
    void AddEditCommands();
    // Performs the edit message after consent, else tells the parent of the refusal.
    void EditWithConsent(UINT message);

    CCharFormat m_format;
    bool m_formatValid = false;
    bool m_asking = false;
};
