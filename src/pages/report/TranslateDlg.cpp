/*
 * Edits a Swedish text and its English form in a modal dialog, in plain edits or in rich edits.
 * OnInitDialog reads the texts and their kind from the item once; from then on m_kind decides
 * which pair of controls is filled, shown and read back. User changes pass through MayChange,
 * which also sets the changed flag, and OnSave hands both texts to the item before it closes the
 * dialog. ShowTranslateDialog is the way in and combines the setting, the dialog's result and that
 * flag into its answer.
 */
#include "pages/report/TranslateDlg.h"

#include "data/BokfData.h"
#include "platform/gui/Messages.h"
#include "print/MarkupRtf.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PArea.h"

#include <wx/font.h>
#include <wx/richtext/richtextctrl.h>

namespace {

CTranslateDialogContext g_translateContext;

// The text half of the area stretches with the window; the buttons keep to the lower right.
const PDialogAnchor kTranslateAnchors[] = {{IDC_TRANSLATE_FORMAT_AREA, 1, 0},
                                           {IDC_TRANSLATE_TEXT_AREA, 1, 1},
                                           {IDC_TRANSLATE_SAVE, -1, -1},
                                           {IDCANCEL, -1, -1},
                                           {ID_HELP, -1, -1},
                                           {-1, 0, 0}};

// Buttons are deliberately not among these ids: m_lastFocusedId keeps naming the last text control
// when the focus goes on to a format button.
bool IsTextControl(int id)
{
    return id == IDC_TRANSLATE_SWEDISH_EDIT || id == IDC_TRANSLATE_ENGLISH_EDIT || id == IDC_TRANSLATE_SWEDISH_RICH ||
           id == IDC_TRANSLATE_ENGLISH_RICH;
}

} // namespace

CTranslateDialogContext& GetTranslateDialogContext() { return g_translateContext; }
// After a reset the setting function is empty, so ShowTranslateDialog returns false until one is
// registered again.
void ResetTranslateDialogContext() { g_translateContext = CTranslateDialogContext(); }

CTranslateDlg::CTranslateDlg(CTranslateInterface* item, CWnd* owner)
    : CPDialog2(IDD_TRANSLATE, owner), m_item(item), m_owner(owner)
{
    // Both must be in place before OnInitDialog, which restores the position and computes the
    // anchor layout.
    savePosition = true;
    anchorTable = kTranslateAnchors;
}

void CTranslateDlg::CreateRichEdit(CPRichEditCtrl& control, int id)
{
    // This size is used when the template has no placeholder with the id; RelayoutTextControls
    // sets the real place later.
    CRect rect(0, 0, 100, 100);
    if (CWnd* placeholder = GetDlgItem(id))
    {
        // The rectangle has to be read before the placeholder is destroyed. It comes in screen
        // coordinates, while a child window is created in those of its parent.
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The placeholder goes before the new control takes over its id; otherwise two children
        // would share it and GetDlgItem could find the wrong one.
        placeholder->DestroyWindow();
    }
    control.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL, rect, this, static_cast<UINT>(id));
}

BOOL CTranslateDlg::OnInitDialog()
{
    // 1.
    CPDialog2::OnInitDialog();
    // 2.
    m_swedishEdit.Attach(this, IDC_TRANSLATE_SWEDISH_EDIT, 0x401);
    m_englishEdit.Attach(this, IDC_TRANSLATE_ENGLISH_EDIT, 0x401);
    m_swedishEdit.LimitText(kTranslateTextLimit);
    m_englishEdit.LimitText(kTranslateTextLimit);
    CreateRichEdit(m_swedishRich, IDC_TRANSLATE_SWEDISH_RICH);
    CreateRichEdit(m_englishRich, IDC_TRANSLATE_ENGLISH_RICH);
    // The converters are bound after the controls have their windows and before SetTexts, because
    // SetMarkup does nothing for a control without one.
    m_swedishConverter.SetControl(&m_swedishRich);
    m_englishConverter.SetControl(&m_englishRich);
    // 3. The wx control wraps to its window by itself; the default format is Arial 9 points.
    for (CPRichEditCtrl* rich : {&m_swedishRich, &m_englishRich})
        if (wxRichTextCtrl* wx = rich->GetRichText())
        {
            wxFont font(wxFontInfo(9).FaceName("Arial"));
            wx->SetFont(font);
            wxRichTextAttr attr;
            attr.SetFontFaceName("Arial");
            attr.SetFontSize(9);
            wx->SetBasicStyle(attr);
        }
    // 4.
    RestorePosition();
    // 5.
    CString swedish, english;
    // Without an item both texts stay empty and the kind stays plain.
    m_kind = TRANSLATE_PLAIN;
    if (m_item)
        m_item->GetTexts(swedish, english, m_kind);
    // Any kind other than markup counts as plain, so the later tests need to tell just two values
    // apart.
    if (m_kind != TRANSLATE_MARKUP)
        m_kind = TRANSLATE_PLAIN;
    // 6., 7.
    ShowModeControls();
    SetTexts(swedish, english, m_item && m_item->IsSwedishReadOnly());
    // 8.
    LayoutControls();
    UpdateControlStates();
    ComputeAnchorLayout(true, -1, -1);
    UpdateMinTrackSize(m_hWnd);
    // 9.
    if (CWnd* area = GetDlgItem(IDC_TRANSLATE_TEXT_AREA))
    {
        // The focus is moved on first, so that it does not stay in a window about to be hidden.
        if (GetFocus() == area)
            NextControl();
        // The area is kept as a hidden window because RelayoutTextControls still takes its
        // rectangle as the frame for the texts.
        area->ShowWindow(SW_HIDE);
    }
    // 10.
    RelayoutTextControls();
    return TRUE;
}

void CTranslateDlg::OnCancel() { CPDialog2::OnCancel(); }

// Once unbound, the converters' methods return early on the null control and no longer reach the
// windows destroyed below.
LRESULT CTranslateDlg::OnDestroyDialog(WPARAM wParam, LPARAM lParam)
{
    // The rich edits go before their dialog's window, whose children wx removes later, when
    // this object may be gone.
    m_swedishConverter.SetControl(nullptr);
    m_englishConverter.SetControl(nullptr);
    for (CPRichEditCtrl* rich : {&m_swedishRich, &m_englishRich})
        rich->DestroyWindow();
    // The base saves the window position of a sizable dialog.
    return CPDialog2::OnDestroyDialog(wParam, lParam);
}

void CTranslateDlg::ShowModeControls()
{
    // Row 0 lists what a plain text hides, row 1 what a marked-up text hides.
    const int hidden[2][2] = {{IDC_TRANSLATE_SWEDISH_RICH, IDC_TRANSLATE_ENGLISH_RICH},
                              {IDC_TRANSLATE_SWEDISH_EDIT, IDC_TRANSLATE_ENGLISH_EDIT}};
    for (int id : hidden[m_kind == TRANSLATE_MARKUP ? 1 : 0])
        if (CWnd* control = GetDlgItem(id))
        {
            CWnd* focus = GetFocus();
            // The focus may sit in a child window of the control, so IsChild is asked as well.
            if (focus && (focus == control || control->IsChild(focus)))
                NextControl();
            control->ShowWindow(SW_HIDE);
            if (m_kind == TRANSLATE_PLAIN)
                control->EnableWindow(FALSE);
        }
}

// Fills the pair of controls that belongs to m_kind and leaves the other pair untouched. The
// read-only state concerns the Swedish text alone; the English one stays editable.
void CTranslateDlg::SetTexts(const CString& swedish, const CString& english, bool readOnly)
{
    if (m_kind == TRANSLATE_PLAIN)
    {
        m_swedishEdit.SetTextAndSelect(swedish);
        if (readOnly)
            m_swedishEdit.SetReadOnly(true);
        m_englishEdit.SetTextAndSelect(english);
        return;
    }
    m_swedishConverter.SetMarkup(swedish);
    m_englishConverter.SetMarkup(english);
    if (readOnly)
    {
        // Asked of no one and never changed by the user.
        m_swedishRich.editFlags = 0x0800;
        m_swedishRich.SendMessage(EM_SETREADONLY, 1);
    }
}

void CTranslateDlg::UpdateControlStates()
{
    // The format area is folded for plain texts, where ToggleEffect would do nothing.
    CPArea::SetExpanded(GetDlgItem(IDC_TRANSLATE_FORMAT_AREA), m_kind == TRANSLATE_MARKUP ? 1 : 0);
}

void CTranslateDlg::RelayoutTextControls()
{
    CWnd* area = GetDlgItem(IDC_TRANSLATE_TEXT_AREA);
    if (!area)
        return;
    CRect r;
    area->GetWindowRect(&r);
    ScreenToClient(&r);
    // The 25 pixels between the texts are a gap of 7 and a label of 18. An area 425 high gives h =
    // 200: Swedish text at 0 to 200, label at 207 to 225, English text at 225 to 425.
    const int h = (r.Height() - 25) / 2;
    // The plain and the rich control of a language get the same place, since one of them is
    // hidden.
    for (int id : {IDC_TRANSLATE_SWEDISH_EDIT, IDC_TRANSLATE_SWEDISH_RICH})
        if (CWnd* c = GetDlgItem(id))
            c->MoveWindow(r.left, r.top, r.Width(), h, TRUE);
    if (CWnd* label = GetDlgItem(IDC_TRANSLATE_ENGLISH_LABEL))
        label->MoveWindow(r.left, r.top + h + 7, r.Width(), 18, TRUE);
    for (int id : {IDC_TRANSLATE_ENGLISH_EDIT, IDC_TRANSLATE_ENGLISH_RICH})
        if (CWnd* c = GetDlgItem(id))
            c->MoveWindow(r.left, r.top + h + 25, r.Width(), h, TRUE);
    Invalidate(TRUE);
}

LRESULT CTranslateDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    // The base goes first because the new text frame depends on the area it has moved.
    const LRESULT result = CPDialog2::HandleSize(wParam, lParam);
    // A size message can arrive before OnInitDialog has attached the edits; there is nothing to
    // lay out then.
    if (m_swedishEdit.m_hWnd)
        RelayoutTextControls();
    return result;
}

LRESULT CTranslateDlg::OnGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam))
    {
        info->ptMinTrackSize.x = kTranslateMinWidth;
        info->ptMinTrackSize.y = kTranslateMinHeight;
    }
    return 0;
}

LRESULT CTranslateDlg::OnControlGotFocus(WPARAM wParam, LPARAM lParam)
{
    CPDialog2::OnControlGotFocus(wParam, lParam);
    return OnControlFocus(LOWORD(wParam));
}

LRESULT CTranslateDlg::OnControlFocus(int id)
{
    if (IsTextControl(id))
        m_lastFocusedId = id;
    return 0;
}

// The unlock question comes before the item's own consent, and a refusal of either stops the
// change. The flag records that a change was allowed, not that the texts differ: typing something
// and deleting it again still counts as changed.
bool CTranslateDlg::MayChange()
{
    if (!m_item)
        return false;
    if (!GetBokfData().ConfirmStartModify(m_item->IsAnnualReportText()) || !m_item->CanEdit())
        return false;
    m_changed = 1;
    return true;
}

LRESULT CTranslateDlg::OnQueryChange(WPARAM, LPARAM) { return OnBeforeChange(); }

LRESULT CTranslateDlg::OnBeforeChange() { return MayChange() ? 1 : 0; }

void CTranslateDlg::ToggleEffect(DWORD mask, DWORD effect)
{
    // The kind is tested first so that a plain text does not bring up the unlock question.
    if (m_kind != TRANSLATE_MARKUP || !MayChange())
        return;
    if (m_lastFocusedId == IDC_TRANSLATE_SWEDISH_RICH)
        m_swedishConverter.ToggleEffect(mask, effect);
    else if (m_lastFocusedId == IDC_TRANSLATE_ENGLISH_RICH)
        m_englishConverter.ToggleEffect(mask, effect);
}

void CTranslateDlg::OnBold() { ToggleEffect(kCharMaskBold, kCharEffectBold); }
void CTranslateDlg::OnItalic() { ToggleEffect(kCharMaskItalic, kCharEffectItalic); }
void CTranslateDlg::OnUnderline() { ToggleEffect(kCharMaskUnderline, kCharEffectUnderline); }

void CTranslateDlg::OnSave()
{
    CString swedish, english;
    if (m_kind == TRANSLATE_MARKUP)
    {
        swedish = m_swedishRich.GetMarkupText();
        english = m_englishRich.GetMarkupText();
    }
    else
    {
        m_swedishEdit.GetWindowText(swedish);
        m_englishEdit.GetWindowText(english);
    }
    if (m_item)
    {
        m_item->SetSwedishText(swedish);
        m_item->SetEnglishText(english);
        // The notice follows both setters, so a handler that reads the item finds the two new
        // texts together.
        m_item->NotifyOwner(m_owner);
    }
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CTranslateDlg, CPDialog2)
    ON_COMMAND(IDC_TRANSLATE_SAVE, OnSave)
    ON_COMMAND(IDC_TRANSLATE_BOLD, OnBold)
    ON_COMMAND(IDC_TRANSLATE_ITALIC, OnItalic)
    ON_COMMAND(IDC_TRANSLATE_UNDERLINE, OnUnderline)
    ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
END_MESSAGE_MAP()

bool ShowTranslateDialog(CTranslateInterface* item, CWnd* owner)
{
    const CTranslateDialogContext& context = GetTranslateDialogContext();
    // The function is tested before the call because calling an empty std::function throws.
    if (!item || !context.englishReportSetting || context.englishReportSetting() != 1)
        return false;
    CTranslateDlg dialog(item, owner);
    // The dialog object outlives its window, so the flag can still be read here. Saving without a
    // change gives false.
    return dialog.DoModal() == IDOK && dialog.IsChanged();
}
