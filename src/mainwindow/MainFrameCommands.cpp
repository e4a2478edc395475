// The main window's answers to the schedule framework: the tree's numbering, filter and
// selection, opening a node's schedule, the schedule list dialog, the recently used schedules,
// the proposal of a closing transaction and the page switches; and their registration.

#include "app/ProgramSession.h"
#include "app/NavigateBar.h"
#include "app/PageViewTable.h"
#include "mainwindow/AccountAnalysisService.h"
#include "mainwindow/CommandRules.h"
#include "mainwindow/MainFrame.h"
#include "app/StartupRegistry.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/ArdenoBilDlg.h"
#include "mainwindow/ArdenoMDIChildWnd.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/BlkVerdeHelpDlg.h"
#include "mainwindow/MallDialogView.h"
#include "mainwindow/ScheduleRemoval.h"
#include "mainwindow/ScheduleTree.h"
#include "mainwindow/ValjNySidaDlg.h"
#include "platform/gui/Frame.h"
#include "platform/gui/Menu.h"
#include "platform/gui/WxText.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ShellLaunch.h"

#include <wx/menu.h>

#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "data/BokfData.h"
#include "mainwindow/ArsredoStartSidaDlg.h"
#include "platform/gui/SystemInfo.h"
#include "report/ReportContext.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/BlkView.h"
#include "pages/schedules/window/ScheduleWindow.h"

// page, link and tool commands: the dialogs of other parts and the navigator's state
#include "app/AppSettings.h"
#include "app/NavigateDlg.h"
#include "values/StrUtil.h"
#include "app/ToolDialogServices.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/FieldMap.h"
#include "ui/controls/trees/TreeNodeList.h"
#include "values/Date.h"

namespace {

// Stands in front of the schedule host that was installed earlier. Calls that concern the schedule
// tree, the navigator or the active schedule window are answered here, mostly by the free
// functions of the same name, and the rest go to the earlier host. Where there is none, each
// forwarding method has its own fallback: the base class's version, a neutral value such as 0 or
// an empty string, or nothing at all.
class CMainWindowScheduleHost : public CScheduleHost
{
public:
    // The host to forward to, not owned. It stays null until RegisterScheduleListParts has
    // installed this host, so every use tests it first. It must never point to this object, or a
    // forwarded call would call itself without end.
    CScheduleHost* previous = nullptr;

    CScheduleDocument* CreateScheduleDocument(CBlkData* schedule, bool visible) override
    {
        return previous ? previous->CreateScheduleDocument(schedule, visible)
                        : CScheduleHost::CreateScheduleDocument(schedule, visible);
    }
    void SelectScheduleInTree(int type, int instance) override
    {
        // Does nothing unless the schedule list dialog is open and the collection holds this type
        // and instance; the node is looked up by the schedule itself, not by the two numbers.
        CArdenoBilDlg* dialog = GetOpenScheduleListDialog();
        if (CBlkData* schedule = GetScheduleCollection().GetBlockInstance(type, instance); dialog && schedule)
            dialog->Tree().SelectScheduleNode(schedule);
    }
    void RenumberSchedules(bool refresh) override { ::RenumberSchedules(refresh); }
    void RefreshScheduleTree() override
    {
        if (CArdenoBilDlg* dialog = GetOpenScheduleListDialog())
            dialog->RefreshTree();
    }
    void ReselectTreeNode() override
    {
        if (CArdenoBilDlg* dialog = GetOpenScheduleListDialog()) {
            // Setting the row that is already current makes the dialog go through its selection
            // again. A negative row means that nothing is selected, and then the list is only
            // redrawn.
            const int row = dialog->GetCurSel();
            if (row >= 0)
                dialog->SetCurSel(row);
            dialog->Redraw();
        }
    }
    bool IsScheduleNodeShown(const CNodeInfo& node, const CTreeNodePtrList& list) override
    {
        // The filter applies to schedule nodes alone; a node of another class is always shown.
        const auto* schedule = dynamic_cast<const CBilageNodeInfo*>(&node);
        return !schedule || ::IsScheduleNodeShown(*schedule, list);
    }
    bool SetTrackedAccount(int account) override
    {
        // The account-analysis window, while it is open, shows the account.
        if (CAccountAnalysisService* analysis = GetStartupRegistry().GetService<CAccountAnalysisService>();
            analysis && analysis->IsWindowOpen()) {
            analysis->TrackAccount(account);
            return true;
        }
        // Reached only when the analysis window is closed or its service is not registered. An
        // open window takes the account for itself, and the earlier host is then not asked.
        return previous && previous->SetTrackedAccount(account);
    }
    bool PickAccount(const CString& prefill, CString& chosen) override
    {
        return previous && previous->PickAccount(prefill, chosen);
    }
    int CreateAccount(const CString& prefill) override { return previous ? previous->CreateAccount(prefill) : 0; }
    CWnd* GetMainWindow() override { return AfxGetMainWnd(); }
    void CommitActiveScheduleEdit() override { ::CommitActiveScheduleEdit(); }
    void OnScheduleTreeChanged() override
    {
        ::RenumberSchedules(true);
        // The refresh follows the renumbering, so that the tree is brought up to date with the new
        // numbers and not with the old ones.
        RefreshScheduleTree();
    }
    void ShowNewPageDialog(CBlkData2* schedule) override { ::ShowNewPageDialog(schedule); }
    CScheduleListDialog* GetOpenScheduleTreeDialog() override { return GetOpenScheduleListDialog(); }
    void OpenScheduleOfNode(CNodeInfo* node) override { ::OpenScheduleOfNode(node); }
    void DeleteScheduleSubtree(CNodeInfo* node) override
    {
        // With an open schedule tree the removal goes through the tree's own code. Without one the
        // base class does it, and the earlier host is passed over even when there is one.
        if (FindOpenScheduleTree())
            RemoveScheduleNode(node);
        else
            CScheduleHost::DeleteScheduleSubtree(node);
    }
    bool SaveClosing() override { return previous && previous->SaveClosing(); }
    bool IsK2AnnualClosing() override { return ::IsK2AnnualClosing(); }
    CString GetClosingCaption() override { return previous ? previous->GetClosingCaption() : CString(); }
    void ProposeClosingTransaction(CBlkData* schedule) override { ::ProposeClosingTransaction(schedule); }
    void ShowNavigatorPage(int pageId) override { ::ShowNavigatorPage(pageId); }
    bool SetScheduleListShowsList() override
    {
        // The view table may hold no schedule list view yet, or one of another class; both give
        // null here and the caller gets false, with nothing switched.
        auto* view = dynamic_cast<CBilageListDialogView*>(GetPageViewTable().GetView(kScheduleListViewIndex));
        if (!view)
            return false;
        view->SetListShown(true);
        return true;
    }
    void ShowRecentSchedulesMenu(CWnd* view) override { ::ShowRecentSchedulesMenu(view); }
    void OpenRecentSchedule(int n) override { ::OpenRecentSchedule(n); }
    void SendMainWindowCommand(unsigned commandId) override
    {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, commandId, 0);
    }
    int CountScheduleActions(int uniqueId) override
    {
        return previous ? previous->CountScheduleActions(uniqueId) : CScheduleHost::CountScheduleActions(uniqueId);
    }
    bool GetScheduleAction(int uniqueId, int index, CScheduleAction& out) override
    {
        return previous ? previous->GetScheduleAction(uniqueId, index, out)
                        : CScheduleHost::GetScheduleAction(uniqueId, index, out);
    }
    void AddActionsForBaseAccount(int baseAccount, void* target) override
    {
        if (previous)
            previous->AddActionsForBaseAccount(baseAccount, target);
        else
            CScheduleHost::AddActionsForBaseAccount(baseAccount, target);
    }
    bool AddMissingAccountNumberCheck(CCheckList* list, CBlkData2* schedule, int account, int fieldId) override
    {
        // Without an earlier host the checks that return a bool and add a difference or a missing
        // account answer true and leave the list untouched. The void checks further down simply do
        // nothing in that case.
        return !previous || previous->AddMissingAccountNumberCheck(list, schedule, account, fieldId);
    }
    bool AddScheduleBalanceDifferenceCheck(CCheckList* list, CBlkData2* schedule) override
    {
        return !previous || previous->AddScheduleBalanceDifferenceCheck(list, schedule);
    }
    bool AddAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title, int typeIndex,
                                          const CNum2& amount, const CString& accountFieldText) override
    {
        return !previous ||
               previous->AddAccountBalanceDifferenceCheck(list, account, title, typeIndex, amount, accountFieldText);
    }
    bool AddNegatedAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title, int typeIndex,
                                                 const CNum2& amount, const CString& accountFieldText) override
    {
        return !previous || previous->AddNegatedAccountBalanceDifferenceCheck(list, account, title, typeIndex, amount,
                                                                              accountFieldText);
    }
    void CheckTaxAllocationReserveAmounts(CCheckList* list, CBlkData2* schedule) override
    {
        if (previous)
            previous->CheckTaxAllocationReserveAmounts(list, schedule);
    }
    void CheckTaxAdjustmentScheduleVariant(CCheckList* list, CBlkData2* schedule) override
    {
        if (previous)
            previous->CheckTaxAdjustmentScheduleVariant(list, schedule);
    }
    bool IsReadingBasisOfNewClosing() override { return previous && previous->IsReadingBasisOfNewClosing(); }
    bool AddSchedulePreviousYearDifferenceCheck(int fieldId, const CNum2& scheduleAmount, const CNum2& ledgerAmount,
                                                CCheckList* list, CBlkData2* schedule) override
    {
        return !previous ||
               previous->AddSchedulePreviousYearDifferenceCheck(fieldId, scheduleAmount, ledgerAmount, list, schedule);
    }
    void AddScheduleFinding(CCheckList* list, const ScheduleFinding& finding) override
    {
        if (previous)
            previous->AddScheduleFinding(list, finding);
    }
    void CheckPayrollTaxScheduleVariant(CCheckList* list, CBlkData2* schedule) override
    {
        if (previous)
            previous->CheckPayrollTaxScheduleVariant(list, schedule);
    }
    void CheckPayrollTaxAgainstAccrual(CCheckList* list, CBlkData2* schedule) override
    {
        if (previous)
            previous->CheckPayrollTaxAgainstAccrual(list, schedule);
    }
};

// The one instance, created at the first call and kept until the program ends, so the pointer
// given to SetScheduleHost stays valid. Its fixed address is also how RegisterScheduleListParts
// recognises that it is already installed.
CMainWindowScheduleHost& Host()
{
    static CMainWindowScheduleHost host;
    return host;
}

constexpr UINT kIdlePromptText = 57345;
constexpr const char* kEnglishReportText = "E&ngelsk årsredovisning till textfil...";

// One row ties a command to a navigator page. Several commands may lead to the same page, as 33104
// and 32852 both show 11004, but a command should stand only once, since Register keeps the first
// handler it gets for a number.
struct PageCommand
{
    UINT command;
    int pageId;
};

// The commands that show a page of the navigator.
const PageCommand kPageCommands[] = {
    {32803, 10000}, {33118, 10000}, {33120, 10000}, {33121, 10000}, {33146, 11000}, {33101, 11001},
    {33102, 11002}, {33013, 11002}, {33103, 11003}, {33104, 11004}, {32852, 11004}, {33105, 11005},
    {33145, 12000}, {33109, 12001}, {33110, 12002}, {33122, 12003}, {33111, 12004}, {33054, 12004},
    {33113, 12006}, {33147, 13000}, {33114, 13001}, {33115, 13002}, {33158, 13003}, {33144, 14000},
    {33116, 14001}, {33117, 14002}, {33119, 14003},
};

// These are not in the table above because their page is not fixed: it depends on the layout
// chosen in the closing at the moment the command runs.
constexpr UINT kIncomeStatementCommands[] = {33106, 33136, 33137};

// A command that already has a handler keeps it, and the new one is dropped. This lets another
// part register its own answer beforehand and makes a repeated registration harmless. Use
// ReplaceCommand where the handler here has to win.
void Register(CStartupRegistry& registry, UINT command, CStartupRegistry::CommandHandler handler)
{
    if (!registry.FindCommand(command))
        registry.RegisterCommand(command, std::move(handler));
}

CString ProgramFile(const char* name)
{
    CString folder, file;
    GetProgramFolderAndName(folder, file);
    // The two parts are joined as they are, so the folder has to come with its trailing separator.
    return folder + name;
}

// No separator first, last or after another, in the menu and its sub-menus.
void RemoveStraySeparators(wxMenu* menu)
{
    // Starting with true treats the top of the menu like a position after a separator, which
    // removes a leading one. For separator, A, separator, separator, B, separator the loop leaves
    // A, separator, B, separator, and the last step below takes away the final one.
    bool previousSeparator = true;
    for (size_t i = 0; i < menu->GetMenuItemCount();) {
        wxMenuItem* item = menu->FindItemByPosition(i);
        if (item->IsSubMenu())
            RemoveStraySeparators(item->GetSubMenu());
        const bool separator = item->IsSeparator();
        if (separator && previousSeparator) {
            // The index stays where it is after a removal, because the next item has moved into
            // this position; advancing would skip it.
            menu->Destroy(item);
            continue;
        }
        previousSeparator = separator;
        ++i;
    }
    // The loop above keeps a single separator after the last entry, as it cannot know that nothing
    // follows. The count is tested first, so an empty menu is not asked for its last item.
    while (menu->GetMenuItemCount() > 0 && menu->FindItemByPosition(menu->GetMenuItemCount() - 1)->IsSeparator())
        menu->Destroy(menu->FindItemByPosition(menu->GetMenuItemCount() - 1));
}

// An executable file named by its absolute path; native gets its path on this system.
bool IsRunnableProgramFile(const CString& path, std::string& native)
{
    struct stat info {};
    // The order of the tests matters: the first character is read only from a path that is not
    // empty, and native is filled before stat and access use it. The test for a regular file is
    // needed because a folder can carry the execute permission too. Callers may use native only
    // when the result is true.
    return !path.IsEmpty() && path[0] == '/' && ToNativePath(path, native) && stat(native.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode) && access(native.c_str(), X_OK) == 0;
}

} // namespace

// Gives the navigator page for the income statement layout of the closing. Layouts 0 and 2 share
// page 11006, layout 1 has 11007, and any other value gives -1, on which the caller shows no page.
int IncomeStatementPageOfLayout(int layout)
{
    switch (layout) {
    case 1: return 11007;
    case 0:
    case 2: return 11006;
    default: return -1;
    }
}

// Reads the first pair of the recently used list, where -1 in either number means that there is
// none. Go by the return value: on false the two numbers need not both be -1.
bool GetLastUsedSchedule(int& type, int& instance)
{
    CBokfData& data = GetBokfData();
    std::tie(type, instance) = data.GetIdPair(0);
    if (type == -1 || instance == -1)
        return false;
    if (GetScheduleCollection().GetBlockInstance(type, instance))
        return true;
    // The remembered schedule no longer exists in the collection, so its pair is taken off the
    // list and is not met again at the next call. No other pair is tried in this call.
    data.RemoveIdPair(type, instance);
    type = instance = -1;
    return false;
}

bool OpenLastUsedSchedule()
{
    if (!GetBokfData().m_IsOpen)
        return false;
    int type = -1, instance = -1;
    // The numbers are filled in by the left side before the right side uses them, and a false
    // there keeps OpenBlock from being called with -1.
    return GetLastUsedSchedule(type, instance) && GetScheduleCollection().OpenBlock(type, instance);
}

void StartSupportTemplate()
{
    // Looked for only in the program's own folder, never by its bare name from wherever the
    // program was started.
    std::string native;
    // The left test fills native, which the start on the right then uses. The same message appears
    // whether the file is missing, is not executable or could not be started.
    if (!IsRunnableProgramFile(ProgramFile("support32.exe"), native) || StartDetachedProcess({native}) != 0)
        PMessageBoxWarning("Hittar ej filen support32.exe.", "OK");
}

// Fills the start-up registry with the handlers of the page, link and tool commands. Nothing is
// opened here: every handler looks up the closing, the bar or the service it needs when its
// command runs, so those may come into being later.
void RegisterPageAndToolCommands()
{
    CStartupRegistry& registry = GetStartupRegistry();
    // The page number is copied into the handler, which therefore does not depend on the loop's
    // reference after the loop has ended.
    for (const PageCommand& page : kPageCommands)
        Register(registry, page.command, [id = page.pageId] { ShowNavigatorPage(id); });
    for (UINT command : kIncomeStatementCommands)
        Register(registry, command, [] {
            // The layout is read when the command runs, not at registration, so a change of the
            // layout in the closing takes effect at the next command.
            if (const int page = IncomeStatementPageOfLayout(GetBokfData().m_IncomeStatementForm.GetValue()); page != -1)
                ShowNavigatorPage(page);
        });
    Register(registry, 32896, [] { OpenLastUsedSchedule(); });
    Register(registry, 33149, [] { ShellOpenTarget(ProgramFile("handbok.pdf")); });
    Register(registry, 40821, [] { StartSupportTemplate(); });
    Register(registry, 33055, [] {
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(98591, 1);
    });
    Register(registry, 33161, [] {
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(98697, 1);
    });
    Register(registry, 33159, [] { OpenOrganisationPage(33159); });
    Register(registry, 33160, [] { OpenOrganisationPage(33160); });
    Register(registry, 33023, [] { ShowLauncher(); });
    Register(registry, 33098, [] {
        CNavigateBar* bar = GetNavigatorBar();
        CMainFrame* frame = GetMainFrame();
        if (!bar || !frame)
            return;
        const DWORD flags = bar->GetFlags();
        // Works as a switch. A bar that is pinned and not held hidden is on view, so the command
        // hides it; an unpinned bar, or a pinned one that is held hidden, is shown.
        frame->ShowNavigatorBar(!(flags & CNavigateBar::kPinned) || (flags & CNavigateBar::kHeldHidden));
    });
    Register(registry, 33094, [] { ShowMyPage(); });
    Register(registry, 33143, [] { PeekNavigator(); });
    Register(registry, 32853, [] { ShowMappingTableDialog(-1); });
    Register(registry, 33053, [] { ShowRowActions(); });
    // The account pages' own commands open the dialogs alone; here they also fill the row of
    // the active schedule window.
    registry.ReplaceCommand(45001, [] { OnSelectAccount(); });
    registry.ReplaceCommand(33032, [] { OnCreateAccount(); });
    Register(registry, 45008, [] {
        // The command is passed on to the annual report view under the same number, and only while
        // that view is the active one; anywhere else it has no effect.
        if (IsAnnualReportPageActive())
            if (CView* view = GetPageViewTable().GetView(kAnnualReportViewIndex))
                view->SendMessage(WM_COMMAND, 45008, 0);
    });
}

// Needs an open closing and otherwise does nothing. The page is shown first because the heading
// can only be selected in an editor that is there. The closing is marked as modified even if no
// selection function has been set.
void ShowAnnualReportAt(const CString& heading)
{
    CBokfData& data = GetBokfData();
    if (!data.m_IsOpen)
        return;
    ShowNavigatorPage(kAnnualReportEditorPage);
    // The editor, once shown, makes the heading current.
    if (const auto& select = GetAnnualReportPageSources().selectEditorHeading)
        select(heading);
    data.SetModified(true);
}

bool IsAnnualReportPageActive()
{
    CView* view = GetPageViewTable().GetView(kAnnualReportViewIndex);
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    // The active view must be the very one in the view table; another view of the same class does
    // not count. The test of view comes first, since without it a null view and a failed cast
    // would compare as equal.
    return view && child && dynamic_cast<CARDialogView*>(child->GetActiveView()) == view;
}

// Shows or hides the navigator bar and gives false only when there is no bar. Hiding has two
// forms: on the annual report page the bar is held hidden and the choice is remembered in
// hideNavigatorOnReport, while on other pages it is unpinned and the setting is left alone.
bool CMainFrame::ShowNavigatorBar(bool show)
{
    CNavigateBar* bar = GetNavigatorBar();
    if (!bar)
        return false;
    bar->CancelShowDelay();
    CProgramSession* app = GetProgramSession();
    const bool annualReport = IsAnnualReportPageActive();
    if (show) {
        bar->FixOpen();
        // Showing the bar on the report page withdraws the remembered wish to hide it there. On
        // another page the wish stays, so the report page still finds it.
        if (annualReport && app)
            app->m_print.hideNavigatorOnReport = 0;
    } else if (annualReport) {
        // Without an annual-report document the pane and the setting stay as they are.
        const auto& hasDocument = GetCommandRuleSources().hasReportDocument;
        if (!hasDocument || !hasDocument())
            return true;
        // A bar that is already held hidden is not held again and the setting is not written anew;
        // only the visibility update below still runs.
        if (!(bar->GetFlags() & CNavigateBar::kHeldHidden)) {
            if (app)
                app->m_print.hideNavigatorOnReport = 1;
            bar->HoldHidden(true);
        }
    } else {
        bar->Unpin();
    }
    bar->UpdateBarVisibility();
    return true;
}

void CMainFrame::OnNavigatorPinChanged(int state)
{
    CNavigateBar* bar = GetNavigatorBar();
    CProgramSession* app = GetProgramSession();
    // Reacts only to a change of the held-hidden flag, and only when that flag is now off: the bar
    // is no longer being kept away, so the remembered wish to hide it is cleared. A missing bar
    // counts as not held.
    if (state == static_cast<int>(CNavigateBar::kHeldHidden) && app &&
        !(bar && (bar->GetFlags() & CNavigateBar::kHeldHidden)))
        app->m_print.hideNavigatorOnReport = 0;
}

bool CMainFrame::UseOfficeXPMenuStyle()
{
    CAppSupport* app = GetAppSupport();
    // The style is on when the profile has no entry, as 1 is the default; only a stored 0 turns it
    // off. Without an application object the answer is false.
    return app && app->GetProfileInt(app->profileSection, "OfficeXPMenuStyle", 1) != 0;
}

// True means only that the launcher process was started, not that its window is up. A standalone
// program has no launcher to show and gives false.
bool ShowLauncher()
{
    const CProgramSession* app = GetProgramSession();
    if (!app || app->m_standalone)
        return false;
    // Only an existing program file named by its absolute path starts, never through a
    // shell; a path of another system names nothing here.
    std::string native;
    return IsRunnableProgramFile(app->m_launcherData.launcherProgram, native) && StartDetachedProcess({native}) == 0;
}

LRESULT CMainFrame::ShowIdleStatusText(WPARAM, LPARAM)
{
    return OnSetMessageString(kIdlePromptText, 0);
}

LRESULT CMainFrame::OnInitFrameMenuPopup(WPARAM wParam, LPARAM lParam)
{
    // The standard handling comes first, and its result is what every path returns; the changes
    // below work on the menu as that handling left it.
    const LRESULT result = OnInitMenuPopup(wParam, lParam);
    auto* menu = reinterpret_cast<wxMenu*>(wParam);
    wxMenuBar* bar = GetMenuBar();
    // A menu that does not belong to the frame's own menu bar, such as a context menu, is left as
    // it is.
    if (!menu || !bar || menu->GetMenuBar() != bar)
        return result;
    if (static_cast<int>(lParam) == 0) {
        // The entries stand in the sub-menus of "&Arkiv".
        auto remove = [menu](UINT id) {
            // FindItem also searches the sub-menus and reports the menu that holds the entry, and
            // the entry has to be destroyed through that menu. An entry that is not there is
            // passed over, which matters because this runs each time the menu opens and the entry
            // may have gone the time before.
            wxMenu* owner = nullptr;
            if (wxMenuItem* item = menu->FindItem(CommandToWxMenuId(id), &owner); item && owner)
                owner->Destroy(item);
        };
        const CProgramSession* app = GetProgramSession();
        const bool standalone = app && app->m_standalone;
        if (standalone) {
            remove(33090);
        } else {
            remove(33067);
            remove(33133);
        }
        if (standalone || (app && app->m_launcherData.clientKind.CompareNoCase("Fyrlink") == 0))
            remove(33088);
        // Removed at every opening and put back below only if the report has an English version.
        // So the entry never appears twice, and it goes away again when the English version does.
        remove(33049);
        const auto& english = GetCommandRuleSources().hasEnglishVersion;
        wxMenu* owner = nullptr;
        if (english && english() && menu->FindItem(CommandToWxMenuId(33035), &owner) && owner) {
            size_t position = 0;
            owner->FindChildItem(CommandToWxMenuId(33035), &position);
            // Inserted at the position of 33035, which moves down one step, so the English export
            // stands directly before it.
            owner->Insert(position, CommandToWxMenuId(33049), ToWx(kEnglishReportText));
        }
        // Done after the entries have been settled, so that one inserted just now is converted as
        // well.
        ConvertMenuToBitmapMenu(menu);
    }
    // Comes last because the removals above can leave two separators together or one at an edge of
    // a sub-menu. It runs for every menu of the bar, not only the first.
    RemoveStraySeparators(menu);
    return result;
}

// Brings the main window's views, commands and hosts into the program. View classes and commands
// are registered only where their place is still empty, so a second call does not displace what is
// there.
void RegisterScheduleListParts()
{
    CStartupRegistry& registry = GetStartupRegistry();
    if (!registry.GetPageViewClass(kScheduleListViewIndex))
        registry.RegisterPageViewClass(kScheduleListViewIndex, RUNTIME_CLASS(CBilageListDialogView));
    if (!registry.GetPageViewClass(kAnnualReportViewIndex))
        registry.RegisterPageViewClass(kAnnualReportViewIndex, RUNTIME_CLASS(CARDialogView));
    if (!registry.GetPageViewClass(kTemplatesViewIndex))
        registry.RegisterPageViewClass(kTemplatesViewIndex, RUNTIME_CLASS(CMallDialogView));
    // "Bilagevärdeshjälp" over the active schedule window.
    if (!registry.FindCommand(33064))
        registry.RegisterCommand(33064, [] {
            CBlkVerdeHelpDlg dialog(AfxGetMainWnd());
            dialog.DoModal();
        });
    RegisterPageAndToolCommands();
    // Every schedule of the closing opens in the main window's schedule frame.
    RegisterScheduleWindow(RUNTIME_CLASS(CArdenoMDIChildWnd));
    CMainWindowScheduleHost& host = Host();
    // Without this test a second call would get the host itself back as the earlier one and lose
    // the real one. The first call links the earlier host behind this one, and calls are forwarded
    // there from then on.
    if (&GetScheduleHost() != &host) {
        CScheduleHost* before = SetScheduleHost(&host);
        host.previous = before == &host ? nullptr : before;
    }
    // The main window's hosts of the closing data, over those of the pages below it.
    RegisterMainWindowHosts();
}

// ---- page, link and tool commands: the dialogs of other parts, the accounts of a schedule
// row, the navigator and the frame's hooks ----

namespace {

CBlkView* ActiveScheduleView()
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* view = child ? dynamic_cast<CBlkView*>(child->GetActiveView()) : nullptr;
    // A view without a schedule is treated as no view, so callers may use GetSchedule on the
    // result without testing it again.
    return view && view->GetSchedule() ? view : nullptr;
}

// The field a schedule row keeps its account in: a number field the user may write.
bool IsAccountField(CBlkData* schedule, int field)
{
    const CIDOTabEntry* entry = schedule ? schedule->FindFieldEntry(field) : nullptr;
    // The mask leaves only the type part of kind, so other bits set in it do not disturb the
    // comparison.
    return entry && (entry->kind & FIELD_KIND_MASK) == KIND_LONG;
}

// Both account dialogs: the active schedule window's current row gives the preset and takes
// the account chosen.
void RunAccountDialog(bool create)
{
    if (!GetBokfData().m_IsOpen)
        return;
    CAccountPageServices* accounts = GetStartupRegistry().GetService<CAccountPageServices>();
    if (!accounts)
        return;
    CBlkView* view = ActiveScheduleView();
    CBlkData* schedule = view ? view->GetSchedule() : nullptr;
    int row = -1;
    CString preset;
    if (schedule) {
        // The edit under way is committed between this line and the reading of the field, so the
        // preset is what the user has just typed and not the stored value from before.
        row = view->GetCurrentField();
        ::CommitActiveScheduleEdit();
        int kind = 0, width = 0;
        char buffer[101] = {};
        // If the current row is not a number field, or its value cannot be read, the command ends
        // without a dialog. With no schedule window active this test is skipped: the dialog opens
        // with an empty preset and its result is written nowhere.
        if (!schedule->GetFieldValue(row, kind, width, buffer, sizeof buffer) || (kind & FIELD_KIND_MASK) != KIND_LONG)
            return;
        preset = buffer;
    }
    CString chosen;
    if (create) {
        const int number = accounts->CreateAccount(preset);
        // Zero means that no account was created, so nothing is written to the row.
        if (number == 0)
            return;
        chosen.Format("%d", number);
    } else if (!accounts->PickAccount(preset, chosen)) {
        return;
    }
    if (schedule)
        ApplyAccountToScheduleRow(schedule, row, chosen);
}

} // namespace

void ShowMyPage()
{
    // Today's date is stored under the info line's key before the page is shown. Without an
    // application object or a profile section nothing is stored, but the page still comes up.
    if (CAppSupport* app = GetAppSupport(); app && !app->profileSection.IsEmpty())
        app->WriteProfileString(app->profileSection, GetInfoLineDateKey(), CPDate::CPDateToday().FormatDate(2, '-'));
    ShowNavigatorPage(kInfolinePageId);
}

// Tells whether the service behind a command is registered. Only commands that depend on such a
// service are listed; every other number counts as available, even one that has no handler. A new
// command that needs a service belongs in this switch too.
bool IsCommandServiceAvailable(UINT id)
{
    const CStartupRegistry& registry = GetStartupRegistry();
    switch (id) {
    case 32853: return registry.GetService<CMappingTableService>() != nullptr;
    case 33053: return registry.GetService<CRowActionsService>() != nullptr;
    case 45001:
    case 33032: return registry.GetService<CAccountPageServices>() != nullptr;
    default: return true;
    }
}

bool ShowMappingTableDialog(int row)
{
    CBokfData& data = GetBokfData();
    CMappingTableService* mapping = GetStartupRegistry().GetService<CMappingTableService>();
    if (!data.m_IsOpen || !mapping || !mapping->ShowMappingTable(AfxGetMainWnd(), false, row))
        return false;
    // The rows changed their accounts: every schedule takes its rows' amounts again.
    GetScheduleCollection().ForEachBlock([](CBlkData* schedule) {
        // Only schedules of the derived class take the notice; others are passed over. All of them
        // are told before the recalculation below starts, so no schedule is calculated while
        // another still holds amounts from the old accounts.
        if (auto* linked = dynamic_cast<CBlkData2*>(schedule))
            linked->OnAccountsChanged(-1);
    });
    RecalculateAllSchedules();
    data.SetModified(true);
    return true;
}

// Climbs from the node towards the root and gives the first node of kind 1, which may be the node
// itself. A null node gives null. The limit of 1000 steps ends the walk even if the parent links
// should form a ring.
CNodeInfo* StatementRowOfNode(CNodeInfo* node)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    // Kind 6 marks the list's end.
    for (int depth = 0; node && node->m_kind != 6 && depth < 1000; ++depth) {
        if (node->m_kind == 1)
            return node;
        node = tree.GetParentNode(node);
    }
    return nullptr;
}

bool ShowRowActions()
{
    CArdenoBilDlg* dialog = GetOpenScheduleListDialog();
    CRowActionsService* actions = GetStartupRegistry().GetService<CRowActionsService>();
    if (!dialog || !actions)
        return false;
    const int selected = dialog->GetCurSel();
    // No selection gives a null node, which StatementRowOfNode turns into a null row, so the one
    // test below covers both a missing selection and a node outside any row.
    CNodeInfo* node = selected >= 0 ? dialog->GetNodeAt(selected) : nullptr;
    CNodeInfo* row = StatementRowOfNode(node);
    CBokfData& data = GetBokfData();
    if (!row || !data.m_IsOpen || !actions->ShowRowActions(AfxGetMainWnd(), row))
        return false;
    data.SetModified(true);
    return true;
}

void PeekNavigator()
{
    CNavigateBar* bar = GetNavigatorBar();
    if (!bar)
        return;
    bar->Peek();
    if (bar->GetSafeHwnd())
        bar->TakeFocus();
}

void OnSelectAccount()
{
    RunAccountDialog(false);
}

void OnCreateAccount()
{
    RunAccountDialog(true);
}

// Writes an account into a schedule's row and brings the figures up to date. False means that the
// field is not a number field or did not accept the text; the schedule is then neither marked as
// modified nor recalculated here.
bool ApplyAccountToScheduleRow(CBlkData* schedule, int row, const CString& text)
{
    if (!IsAccountField(schedule, row))
        return false;
    CBlkView* view = ActiveScheduleView();
    // The document is used only if the active window shows this very schedule; the window may just
    // as well belong to another one.
    CBlkDocument* document = view && view->GetSchedule() == schedule ? view->GetBlkDocument() : nullptr;
    ::CommitActiveScheduleEdit();
    if (!schedule->SetFieldText(row, text, 1))
        return false;
    // An open document handles the change as an edit of the field and redraws its views. Without
    // one the schedule has to be marked and recalculated directly, as no window does it.
    if (document) {
        document->OnFieldEdited(row);
        document->RedrawAllViews();
    } else {
        schedule->SetModified();
        schedule->RecalculateAll();
    }
    return true;
}

void CMainFrame::ResetNavigatorSelection()
{
    CNavigateBar* bar = GetNavigatorBar();
    CNavigateDlg* navigator = bar ? bar->GetContainer().GetPanel(0) : nullptr;
    if (!navigator)
        return;
    CPTreeRepr& tree = navigator->GetTree();
    CPTreeNodeBase* current = tree.GetCurrentNode();
    // A current node directly below the root, or the root itself, is left selected and nothing is
    // collapsed.
    if (!current || !current->GetParent() || current->GetParent() == tree.m_root)
        return;
    // Straight on the nodes: the tree's own collapsing would tell the navigator of each one.
    for (CPTreeNodeBase* node = current; node && node != tree.m_root; node = node->GetParent())
        if (node->HasChildren())
            node->m_expanded = 0;
    // Cleared only after the loop, which starts from this node. With A, B and C below each other
    // and C current, A and B are collapsed, C too if it has children, while other branches keep
    // their state. As the nodes were changed without notice, both windows are then asked to
    // repaint.
    tree.m_current = nullptr;
    if (navigator->GetSafeHwnd())
        navigator->Invalidate();
    if (tree.GetWnd().GetSafeHwnd())
        tree.GetWnd().Invalidate();
}

// The command number is ignored, so every command gives the same idle prompt in place of a help
// text of its own.
void CMainFrame::GetMessageString(UINT, CString& text) const
{
    text = LoadResString(kIdlePromptText);
}

LRESULT CMainFrame::OnActivateMessage(WPARAM wParam, LPARAM lParam)
{
    return SendMessage(WM_ACTIVATETOPLEVEL, wParam, lParam);
}

LRESULT CMainFrame::OnActivateTopLevel(WPARAM, LPARAM)
{
    // The earlier value is put back instead of false. If an activation arrives while Default is
    // running, the inner call finds true and restores true, and the flag stays set until the outer
    // call has finished.
    const bool before = m_activatingTopLevel;
    m_activatingTopLevel = true;
    const LRESULT result = Default();
    m_activatingTopLevel = before;
    return result;
}
