/*
 * Hosts the schedule list page and runs its commands, which are sent on to the page, answered from
 * its selected row, or handed to the shared functions at the end that work on the open closing.
 * GetListDialog is the gate for most handlers: it gives null unless the current page is the list,
 * and they then do nothing or disable their command. A recent schedule travels as a command id
 * whose distance from ID_RECENT_SCHEDULE_FIRST is its position in the recently used list.
 */
#include "mainwindow/BilageListDialogView.h"

#include "app/AppRuntime.h"
#include "app/DrawingResources.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "pages/accounts/TransDialogView.h"
#include "mainwindow/ArdenoBilDlg.h"
#include "mainwindow/ArdenoMDIChildWnd.h"
#include "mainwindow/ScheduleRemoval.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Menu.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "pages/schedules/management/OleAttachments.h"
#include "system/MessageBox.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

constexpr unsigned kProposalBusyText = 61081;
constexpr int kRecentMenuLength = 5;
constexpr int kPickerEntry = 4;

// The kSearchFieldId row is at index 4, which kPickerEntry repeats; a row added or removed ahead
// of it needs that constant changed too, or the search field replaces the wrong button.
const ViewButtonDef kButtons[] = {
    {40800, "b_lC_BTNNEWBOKSLUT:&Ny\nNy bilaga", 40, 24, 10, 1},
    {40801, "b_lC_BTNCHANGE:&Ändra\nÄndra bilaga", 65, 24, 10, 1},
    {ID_SHOW_SCHEDULE, "b_LC_BTNLIST|BTNLISTDISABLED:Visa lista\nVisa lista (Ctrl+L)", 90, 24, 40, 1},
    {33124, "", 0, 0, 40, 1},
    {kSearchFieldId, "#", 100, 20, 10, 1},
    {ID_RECENT_SCHEDULES, "b_CC_SENASTEBILAGAN:\nSenaste bilagan", 25, 24, 10, 1},
    {32883, "b_LC_ATGARDER:Åtgärder\nÅtgärder balans- och resultatkonton, Reko", 80, 24, 10, 1},
    {ID_PROPOSE_TRANSACTION, "b_CC_TRANSAKTION:\nFöreslå transaktion", 25, 24, 10, 1},
    {ID_MARK_SCHEDULE_DONE, "b_CC_KLARUTANTEXT|KLARUTANTEXTDISABLED:\nKlarmarkera bilaga (Ctrl+Skift+K)", 25, 24, 10, 1},
    {-1, "", 0, 0, 0, 0},
};

const MainPageDef kPages[] = {
    {kSchedulesPage, [] { return static_cast<CBaseDialog2*>(new CArdenoBilDlg); }, "Förstasida",
     "Generella åtgärder, Reko"},
    {-1, nullptr, nullptr, nullptr},
};

// The buttons shown only with the schedule list.
constexpr int kListButtons[] = {ID_MARK_SCHEDULE_DONE, 40800, 40801, ID_SHOW_SCHEDULE, 32883, ID_RECENT_SCHEDULES,
                                ID_PROPOSE_TRANSACTION, kSearchFieldId};

// The left mouse button as a key.
constexpr int kLeftButtonKey = 0x01;

bool KeyDown(int key)
{
    // The high bit of GetKeyState tells that the key is down; the low bit is only the toggle state
    // and is masked off.
    return (GetKeyState(key) & 0x8000) != 0;
}

bool IsEnd(const CNodeInfo* node)
{
    return !node || node == &g_EndNode || node->m_kind == TREEKIND_END;
}

char UpperFirst(char c)
{
    // Works on the Windows-1252 code, where a small letter lies 32 above its capital: 0xE5 (å)
    // becomes 0xC5 (Å). 0xF7 is the division sign and is left alone. Without the unsigned cast,
    // codes above 0x7F could be negative and miss the second range.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 32);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return static_cast<char>(u - 32);
    return c;
}

// The entries of the recently used list that still name a schedule: the command and the text.
std::vector<std::pair<UINT, CString>> RecentItems(int& walked)
{
    // walked counts the pairs read before the end mark, also those that give no menu item. With
    // three pairs, the second naming a deleted schedule, walked is 3 and two items are returned.
    std::vector<std::pair<UINT, CString>> items;
    CBokfData& data = GetBokfData();
    walked = 0;
    for (int i = 0; i < kRecentMenuLength; ++i) {
        const auto [type, instance] = data.GetIdPair(i);
        if (type == -1)
            break;
        ++walked;
        if (type < 1 || type > 133)
            continue;
        CBlkData* schedule = GetScheduleCollection().GetBlockInstance(type, instance);
        if (!schedule)
            continue;
        CString text;
        schedule->AppendHeaderNumber(text);
        text += "\t";
        text += schedule->GetName();
        // The id carries the list position and not the menu row, so a skipped pair does not shift
        // the ones after it: the third pair keeps FIRST + 2 even as the second row.
        items.emplace_back(ID_RECENT_SCHEDULE_FIRST + static_cast<UINT>(i), text);
    }
    return items;
}

} // namespace

IMPLEMENT_DYNCREATE(CBilageListDialogView, CMainPageView)

BEGIN_MESSAGE_MAP(CBilageListDialogView, CMainPageView)
    ON_COMMAND_RANGE(40800, 40800, OnSendToPage)
    ON_COMMAND(40801, OnChangeSchedule)
    ON_COMMAND(40803, OnDeleteSchedule)
    ON_COMMAND_RANGE(40806, 40809, OnSendToPage)
    ON_COMMAND_RANGE(32883, 32883, OnSendToPage)
    ON_COMMAND(ID_SHOW_LIST, OnShowList)
    ON_COMMAND(ID_SHOW_SCHEDULE, OnShowSchedule)
    ON_COMMAND(32865, OnShowTransactions)
    ON_COMMAND(ID_MARK_SCHEDULE_DONE, OnMarkDone)
    ON_COMMAND(ID_RECENT_SCHEDULES, OnRecentMenu)
    ON_COMMAND_RANGE(ID_RECENT_SCHEDULE_FIRST, ID_RECENT_SCHEDULE_LAST, OnRecentSchedule)
    ON_COMMAND(ID_PROPOSE_TRANSACTION, OnProposeTransaction)
    ON_UPDATE_COMMAND_UI(40801, OnUpdateChange)
    ON_UPDATE_COMMAND_UI(ID_MARK_SCHEDULE_DONE, OnUpdateChange)
    ON_UPDATE_COMMAND_UI(40803, OnUpdateDelete)
    ON_UPDATE_COMMAND_UI_RANGE(40806, 40807, OnUpdateFirstPrevious)
    ON_UPDATE_COMMAND_UI_RANGE(40808, 40809, OnUpdateNextLast)
    ON_UPDATE_COMMAND_UI(ID_SHOW_SCHEDULE, OnUpdateShowSchedule)
    ON_MESSAGE(CPM_EDITDONE, OnSearchDone)
    ON_MESSAGE(kClosingDataChanged, OnDataChanged)
END_MESSAGE_MAP()

CBilageListDialogView::CBilageListDialogView() : CMainPageView(kScheduleListViewIndex, "Bokslut", kSearchFieldId, 40) {}

const MainPageDef* CBilageListDialogView::GetPageTable()
{
    return kPages;
}

const ViewButtonDef* CBilageListDialogView::GetButtonTable()
{
    return kButtons;
}

CArdenoBilDlg* CBilageListDialogView::GetListDialog()
{
    return dynamic_cast<CArdenoBilDlg*>(m_pPage);
}

bool CBilageListDialogView::ShowPage(const CIntPairRecord& path)
{
    const int pageId = LastPageId(path);
    if (m_pPage && SamePagePath(path, m_pagePath)) {
        // Back to "Bilagor" from a schedule window: the most recent schedule again.
        if (pageId == kSchedulesPage && !m_listShown && GetListDialog())
            m_pPage->SendMessage(WM_COMMAND, ID_RECENT_SCHEDULE_FIRST, 0);
        return true;
    }
    if (pageId == kSchedulesPage)
        GetButtonBar().SetButtonText(ID_SHOW_SCHEDULE, "b_LC_BTNLIST|BTNLISTDISABLED:Visa bilaga\nVisa bilaga. (Ctrl+L)");
    if (!CMainPageView::ShowPage(path))
        return false;
    // The page has to exist before the command can be sent to it, hence after the base call. While
    // m_listShown is set the list stays in view and no schedule is reopened.
    if (pageId == kSchedulesPage && GetListDialog() && !m_listShown)
        m_pPage->SendMessage(WM_COMMAND, ID_RECENT_SCHEDULE_FIRST, 0);
    return true;
}

int CBilageListDialogView::OnCreateView(void* createStruct)
{
    if (!CMainPageView::OnCreateView(createStruct))
        return 0;
    CFont* font = &GetSharedDrawing().sansSerif8;
    for (int id : kListButtons)
        if (CWnd* button = GetDlgItem(id); button && id != kSearchFieldId)
            button->SetFont(font, FALSE);
    CreateScheduleSearchField();
    return 1;
}

void CBilageListDialogView::CreateScheduleSearchField()
{
    // The fifth entry holds the place of the schedule picker.
    CViewButtonBar& bar = GetButtonBar();
    // Index 4 needs at least five entries in the bar. An existing window ends the call too, so a
    // repeated call does not create a second field.
    if (bar.GetCount() <= kPickerEntry || m_search.m_hWnd)
        return;
    m_search.Attach(this, static_cast<UINT>(kSearchFieldId), nullptr);
    bar.ReplaceEntry(kPickerEntry, &m_search);
    if (!m_search.m_hWnd)
        return;
    m_search.SetFont(&GetSharedDrawing().sansSerif8, FALSE);
    CRect place;
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client area, so the rectangle is converted before it is shifted two pixels down.
    m_search.GetWindowRect(&place);
    ScreenToClient(&place);
    place.OffsetRect(0, 2);
    m_search.MoveWindow(&place, FALSE);
}

void CBilageListDialogView::UpdateViewButtons()
{
    const bool list = GetListDialog() != nullptr;
    for (int id : kListButtons)
        ShowHeaderControl(id, list);
    ShowHeaderControl(33124, false);
    CMainPageView::UpdateViewButtons();
}

void CBilageListDialogView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    // Only an activation with viewBroughtForward false, on the schedules page, marks the list as
    // shown; ShowPage then stops reopening the most recent schedule.
    if (activate && !GetAppRuntime().viewBroughtForward && LastPageId(m_pagePath) == kSchedulesPage)
        m_listShown = true;
    CMainPageView::OnActivateView(activate, activateView, deactiveView);
}

void CBilageListDialogView::FillSearchList(int id, CPList* list, const char* text, int showAll)
{
    if (CArdenoBilDlg* dialog = GetListDialog())
        dialog->FillSearchList(id, list, text, showAll != 0);
}

CString CBilageListDialogView::GetSearchListColumns(int)
{
    return GetListDialog() ? CString("Bilaga\tBilage Nr") : CString();
}

void CBilageListDialogView::OnSendToPage(UINT id)
{
    if (m_pPage && m_pPage->m_hWnd)
        m_pPage->SendMessage(WM_COMMAND, id, 0);
}

void CBilageListDialogView::OnChangeSchedule()
{
    OnSendToPage(40801);
}

void CBilageListDialogView::OnDeleteSchedule()
{
    CArdenoBilDlg* dialog = GetListDialog();
    // The list is tested first, so that the modify confirmation is not asked for when there is no
    // list to delete from.
    if (!dialog || !GetBokfData().ConfirmStartModify(false))
        return;
    ConfirmAndDeleteSchedule(dialog->Tree().GetSelectedNode(), true);
}

void CBilageListDialogView::OnShowList()
{
    CArdenoBilDlg* dialog = GetListDialog();
    if (!dialog || !GetBokfData().m_IsOpen)
        return;
    CNodeInfo* node = dialog->Tree().GetSelectedNode();
    if (!IsEnd(node))
        OpenScheduleOfNode(node);
}

void CBilageListDialogView::OnShowSchedule()
{
    if (CArdenoBilDlg* dialog = GetListDialog())
        dialog->OpenScheduleOfRow(-1);
}

void CBilageListDialogView::OnShowTransactions()
{
    GetScheduleHost().ShowNavigatorPage(12003);
}

void CBilageListDialogView::OnMarkDone()
{
    ToggleCurrentScheduleDone();
}

void CBilageListDialogView::OnRecentMenu()
{
    if (GetListDialog())
        ShowRecentSchedulesMenu(this);
}

void CBilageListDialogView::OnRecentSchedule(UINT id)
{
    OpenRecentSchedule(static_cast<int>(id - ID_RECENT_SCHEDULE_FIRST));
}

void CBilageListDialogView::OnProposeTransaction()
{
    CArdenoBilDlg* dialog = GetListDialog();
    // Without a selected row the index is negative, and no node is looked up.
    if (!dialog || dialog->GetCurSel() < 0)
        return;
    if (CBlkData2* schedule = GetNodeSchedule(dialog->Tree().GetSelectedNode()))
        ProposeClosingTransaction(schedule);
}

void CBilageListDialogView::OnUpdateChange(CCmdUI* cmd)
{
    cmd->SetCheck(0);
    cmd->Enable(GetListDialog() && GetScheduleListCurrentSchedule() != nullptr);
}

void CBilageListDialogView::OnUpdateDelete(CCmdUI* cmd)
{
    cmd->SetCheck(0);
    CArdenoBilDlg* dialog = GetListDialog();
    // Write protection decides before the selection does, so a selected schedule row cannot enable
    // the command in a protected closing.
    if (GetBokfData().IsWriteProtected()) {
        cmd->Enable(FALSE);
        return;
    }
    cmd->Enable(dialog && dialog->IsScheduleRowSelected());
}

void CBilageListDialogView::OnUpdateFirstPrevious(CCmdUI* cmd)
{
    cmd->SetCheck(0);
    CArdenoBilDlg* dialog = GetListDialog();
    // Both commands move upwards, so row 0 disables them together.
    cmd->Enable(dialog && dialog->GetCurSel() != 0);
}

void CBilageListDialogView::OnUpdateNextLast(CCmdUI* cmd)
{
    cmd->SetCheck(0);
    CArdenoBilDlg* dialog = GetListDialog();
    cmd->Enable(dialog && dialog->CanMoveToNextRow());
}

void CBilageListDialogView::OnUpdateShowSchedule(CCmdUI* cmd)
{
    cmd->SetCheck(0);
    CArdenoBilDlg* dialog = GetListDialog();
    cmd->Enable(dialog && GetScheduleListCurrentSchedule() && dialog->CanShowSelectedSchedule());
}

LRESULT CBilageListDialogView::OnSearchDone(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != kSearchFieldId)
        return 0;
    // The chosen text is read as a number, and a missing field or a text without leading digits
    // gives 0, which selects and opens nothing.
    const int key = std::atoi(m_search.m_hWnd ? static_cast<const char*>(m_search.GetSelectedText()) : "");
    CArdenoBilDlg* dialog = GetListDialog();
    if (key != 0 && dialog)
        dialog->SelectRowOfNodeId(key);
    // The row is only selected unless the left button, Enter or Tab is down as the message is
    // handled; that is how a definite choice is told from mere movement through the list.
    if (key > 0 && (KeyDown(kLeftButtonKey) || KeyDown(VK_RETURN) || KeyDown(VK_TAB))) {
        if (m_pPage)
            m_pPage->SetFocus();
        OpenScheduleByPickerKey(key);
    }
    // The field is cleared after each search, opened or not, so that the next one starts from
    // empty text.
    if (m_search.m_hWnd) {
        m_search.SetText(CString());
        m_search.SetSelectedText(CString());
        m_search.CloseDropDown();
    }
    return 1;
}

LRESULT CBilageListDialogView::OnDataChanged(WPARAM, LPARAM)
{
    if (CArdenoBilDlg* dialog = GetListDialog())
        dialog->Redraw();
    return 0;
}

// ---- the shared schedule commands ----------------------------------------------------------------

int ShowRecentSchedulesMenu(CWnd* window)
{
    if (!GetBokfData().m_IsOpen)
        return 0;
    int walked = 0;
    const std::vector<std::pair<UINT, CString>> items = RecentItems(walked);
    // A single pair leaves nothing to choose between and is opened without a menu. The test goes
    // by walked and not by the items, so a lone pair whose schedule is gone still reaches
    // OpenRecentSchedule, which can drop it from the list.
    if (walked == 1) {
        OpenRecentSchedule(0);
        return static_cast<int>(items.size());
    }
    CPoint point;
    GetCursorPos(&point);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    // The menu does not return the choice: it reaches the window as a WM_COMMAND with the item's
    // id. The function's result is the number of items, whatever was chosen.
    for (const auto& [command, text] : items)
        menu.AppendMenu(MF_STRING, command, text);
    if (!items.empty())
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, window ? window : AfxGetMainWnd());
    return static_cast<int>(items.size());
}

void OpenRecentSchedule(int index)
{
    CBokfData& data = GetBokfData();
    const auto [type, instance] = data.GetIdPair(index);
    if (type == -1)
        return;
    // Attachments are opened through the OLE handler and not by OpenBlock, and only when both the
    // tree node and the stored item are found.
    if (type == kAttachmentScheduleType) {
        data.OnScheduleOpened(type, instance);
        CBlkData* schedule = GetScheduleCollection().GetBlockInstance(type, instance);
        if (schedule && FindScheduleTreeNode(type, schedule->GetUniqueId()) &&
            GetOleHandler().FindItemForBlock(schedule->GetUniqueId()))
            GetOleHandler().OpenItemForNode(schedule->GetUniqueId());
        return;
    }
    // A schedule deleted since is forgotten.
    if (!GetScheduleCollection().GetBlockInstance(type, instance)) {
        data.RemoveIdPair(type, instance);
        return;
    }
    GetScheduleCollection().OpenBlock(type, instance);
}

CString RemoveWord(const CString& input, const CString& word)
{
    // Cuts out the word wherever it stands alone, from left to right, and stops at the first place
    // where it is part of a longer one. The search is case-sensitive. "kundfordringar spec"
    // without "spec" becomes "Kundfordringar".
    CString text = input;
    text.Trim();
    const int length = word.GetLength();
    bool removed = false;
    // An empty word skips the loop, which would otherwise never shorten the text and never end.
    while (length > 0) {
        const int at = text.Find(word);
        if (at < 0)
            break;
        const int after = at + length;
        // Only a space or the end of the text ends a word. A comma does not, so "spec" leaves
        // "spec, brutet år" whole.
        const bool endsWord = after >= text.GetLength() || text[after] == ' ';
        if (at == 0) {
            if (!endsWord)
                break;
            text = text.Mid(after);
        } else {
            if (text[at - 1] != ' ' || !endsWord)
                break;
            // The space before the word goes with it and the one after it stays, so the neighbours
            // keep a single space: "a spec b" becomes "a b".
            text = text.Left(at - 1) + text.Mid(after);
        }
        text.Trim();
        removed = true;
    }
    // Only a text that lost a word is capitalised, so that the later words still find theirs.
    if (removed && !text.IsEmpty())
        text.SetAt(0, UpperFirst(text[0]));
    return text;
}

CString ProposalTextOfTitle(const CString& title)
{
    // The words are tried in this order on the text left by the one before. For "Lager spec,
    // brutet år" the plain "spec" stops at the comma, and the later entry "spec, brutet år" then
    // leaves "Lager".
    static const char* const kWords[] = {"specifikation", "spec", "efter anskaffningsdatum", "sammanställning",
                                         "spec, brutet år", "spec, kalenderår", "avstämning"};
    CString text = title;
    for (const char* word : kWords)
        text = RemoveWord(text, word);
    return text;
}

void ProposeClosingTransaction(CBlkData* block)
{
    if (IsTransactionPageChanging()) {
        ShowPMessageBox(LoadResString(kProposalBusyText), "OK", MB_ICONINFORMATION);
        return;
    }
    auto* schedule = dynamic_cast<CBlkData2*>(block);
    // A null block or one of another type fails the cast and returns before the user is asked
    // about modifying the closing.
    if (!schedule || !GetBokfData().ConfirmStartModify(false))
        return;
    LedgerDifferences differences;
    // Only -1 ends the command here; with any other result the proposal goes on, even with no
    // differences collected.
    if (schedule->CompareWithLedger(differences) == -1)
        return;
    std::vector<CTransProposalRow> rows;
    for (const LedgerDifference& difference : differences) {
        CTransProposalRow row;
        // An account that holds no value is passed on as 0, so its amount and side still get a row
        // in the proposal.
        row.account = difference.account.GetState() == INT_STATE_VALUE ? difference.account.GetValue() : 0;
        row.amount = difference.amount;
        row.side = difference.side;
        rows.push_back(row);
    }
    CAccountPageServices* services = GetStartupRegistry().GetService<CAccountPageServices>();
    if (!services)
        return;
    const int answer = services->ProposeClosingTransaction(rows, ProposalTextOfTitle(CString(schedule->m_title)));
    // The schedule is marked only after the proposal has been answered, and the answer 2 leaves
    // its mark as it was.
    if (answer != 2)
        schedule->SetTransactionProposed(true);
}
