/*
 * Runs the translation command for the text that has the focus. TranslateEditorItem turns the
 * focused control's id into one of four targets, loads the English text afresh for the heading and
 * the body texts, asks the item whether it can be translated and then opens the dialog on it. The
 * heading keeps its English text in a member, while the table reads and writes both languages
 * through its grid data at the current cell. NotifyOwner on either of these sends the window a
 * changed notice followed by a done notice.
 */
#include "reporteditor/ArTranslateItems.h"

#include "data/BaseBokfData.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Wnd.h"
#include "report/ReportContext.h"
#include "report/ReportDoc.h"
#include "pages/report/TranslateDlg.h"
#include "reporteditor/ArCtrl.h"
#include "system/MessageBox.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridBase.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned kIdsPlaceCaret = 32240;
constexpr unsigned kIdsCellNotText = 32241;

bool IsK2Rules() { return ReportRuleFramework() == FRAMEWORK_K2; }

// The two notices a control sends its dialog when the user changed it and the pass is over.
void SendChangeNotices(CWnd* owner, int id, WORD changeCode, WORD doneCode, HWND control)
{
    if (!owner || !owner->m_hWnd)
        return;
    const LPARAM window = reinterpret_cast<LPARAM>(control);
    // SendMessage returns when the window has handled the notice, so the change has been dealt
    // with before the done notice arrives. The control's id is in the low word and the code in the
    // high word.
    owner->SendMessage(CPM_CHANGED, MAKEWPARAM(static_cast<WORD>(id), changeCode), window);
    owner->SendMessage(CPM_EDITDONE, MAKEWPARAM(static_cast<WORD>(id), doneCode), window);
}

} // namespace

bool IsArTranslationOn()
{
    const CTranslateDialogContext& context = GetTranslateDialogContext();
    // The setting is a callback that may be unset, which counts as off; so does any value other
    // than 1.
    return context.englishReportSetting && context.englishReportSetting() == 1;
}

// ---- The heading field ---------------------------------------------------------------------------

void CPTranslateEdit::GetTexts(CString& swedish, CString& english, int& kind)
{
    swedish = GetText();
    english = m_english;
    kind = TRANSLATE_PLAIN;
}

bool CPTranslateEdit::SetSwedishText(const char* text)
{
    SetTextAndSelect(text ? text : "");
    return true;
}

bool CPTranslateEdit::SetEnglishText(const char* text)
{
    SetEnglish(text);
    return true;
}

void CPTranslateEdit::NotifyOwner(CWnd* owner)
{
    if (m_hWnd)
        SendChangeNotices(owner, GetDlgCtrlID(), EN_CHANGE, EN_KILLFOCUS, m_hWnd);
}

bool CPTranslateEdit::IsSwedishReadOnly()
{
    // The lock counts under K2 alone. Without a controller or a current heading the Swedish text
    // stays editable.
    if (!IsK2Rules() || !m_controller)
        return false;
    const CReportRub* heading = m_controller->GetCurrentHeading();
    return heading && heading->m_k2Locked;
}

// ---- The table data ------------------------------------------------------------------------------

void CTranslateAltGridData::CurrentCell(int& row, int& col)
{
    // Both values go back to -1 on failure, since the call may have written one of them; callers
    // can then rely on a sign test.
    row = col = -1;
    if (!GetCurrentCell(row, col))
        row = col = -1;
}

void CTranslateAltGridData::GetTexts(CString& swedish, CString& english, int& kind)
{
    int row, col;
    CurrentCell(row, col);
    // The last argument picks the language, 1 Swedish and 0 English, as the primary argument of
    // StoreText does.
    swedish = GetCellTextEx(row, col, 1);
    english = GetCellTextEx(row, col, 0);
    kind = TRANSLATE_PLAIN;
}

bool CTranslateAltGridData::StoreText(const char* text, int primary)
{
    int row, col;
    CurrentCell(row, col);
    if (row < 0 || col < 0)
        return false;
    const bool stored = SetCellTextEx(row, col, text ? text : "", primary) == 1;
    // A stored text may add the extra row or change the equity difference: the grid shows the
    // table again with the same cell current.
    if (CPGrid* grid = GetGridWindow(); grid && grid->m_hWnd) {
        grid->Refresh();
        // The position was read before the store, so the grid returns to the edited cell even if
        // the refresh moved the current one.
        grid->MoveToCellQuiet(row, col);
    }
    return stored;
}

bool CTranslateAltGridData::SetSwedishText(const char* text) { return StoreText(text, 1); }

bool CTranslateAltGridData::SetEnglishText(const char* text) { return StoreText(text, 0); }

void CTranslateAltGridData::NotifyOwner(CWnd* owner)
{
    CPGrid* grid = GetGridWindow();
    // The grid uses one code for both notices; the receiver tells them apart by the message,
    // CPM_CHANGED or CPM_EDITDONE.
    if (grid && grid->m_hWnd)
        SendChangeNotices(owner, grid->m_nControlId, static_cast<WORD>(kGridChangeCode),
                          static_cast<WORD>(kGridChangeCode), grid->m_hWnd);
}

bool CTranslateAltGridData::IsSwedishReadOnly()
{
    if (!IsK2Rules())
        return false;
    int row, col;
    CurrentCell(row, col);
    return IsReadOnly(row, col);
}

bool CTranslateAltGridData::IsTranslatable()
{
    CArCtrl* controller = GetController();
    if (!controller || !controller->IsTableItem(GetTableIndex()))
        return false;
    int row, col;
    CurrentCell(row, col);
    if (row == 0)
        return true;
    // Grid row 0 is the heading row, so the controller's rows lie one lower: grid row 3 asks for
    // the type of row 2. Without a current cell -1 is passed on.
    const int type = controller->GetCellType(GetTableIndex(), col, row < 0 ? -1 : row - 1);
    if (type == kColTypeText || type == kColTypeNumberText)
        return true;
    PMessageBoxInfo(LoadResString(kIdsCellNotText), "OK", 1, -1);
    return false;
}

// ---- The command -----------------------------------------------------------------------------------

int GetFocusedEditorControlId(CWnd* dialog)
{
    if (!dialog || !dialog->m_hWnd)
        return 0;
    // Climbs from the focused window until its parent is the dialog, so focus in an inner window
    // of a control gives that control's id. Focus on the dialog itself gives 0.
    for (CWnd* w = CWnd::GetFocus(); w && w != dialog; w = w->GetParent())
        if (w->GetParent() == dialog)
            return w->GetDlgCtrlID();
    return 0;
}

bool TranslateEditorItem(const CArTranslateTargets& targets, int focusedId)
{
    if (!IsArTranslationOn() || targets.review)
        return false;
    CTranslateInterface* item = nullptr;
    auto textOf = [&](CTranslateRichEditTxtConverter* converter, int index) {
        if (!converter)
            return;
        // An index of -1 or a missing controller sets an empty English text, so that none is left
        // over from an item shown earlier.
        converter->SetEnglishText(index >= 0 && targets.controller ? targets.controller->GetItemText(index, 0) : CString());
        item = converter;
    };
    switch (focusedId) {
    case kArHeadingFieldId:
        if (targets.heading) {
            const CReportRub* heading = targets.controller ? targets.controller->GetCurrentHeading() : nullptr;
            targets.heading->SetEnglish(heading ? heading->GetEnglishText() : CString());
            item = targets.heading;
        }
        break;
    case kArFirstTextId: textOf(targets.firstText, targets.firstTextIndex); break;
    case kArSecondTextId: textOf(targets.secondText, targets.secondTextIndex); break;
    case kArTableId: item = targets.table; break;
    default: break;
    }
    // Reached for a focus elsewhere and also when the target for the focused control is null.
    if (!item) {
        PMessageBoxInfo(LoadResString(kIdsPlaceCaret), "OK", 1, -1);
        return false;
    }
    // No message here: the table's own check has already explained a refused number cell.
    if (!item->IsTranslatable())
        return false;
    return ShowTranslateDialog(item, targets.dialog);
}
