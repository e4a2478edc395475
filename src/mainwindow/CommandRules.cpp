/*
 * Decides whether a main frame command is enabled and checked. An update request reaches
 * CMainFrame::OnCmdMsg, which lets the active window and the frame's own entries answer first,
 * then collects a CCommandState and evaluates the table's rule for the id. EvaluateCommandRule
 * reads only that record, so it can run without windows. Two of the facts come through replaceable
 * function sources shared by the whole program.
 */
#include "mainwindow/CommandRules.h"
#include "mainwindow/BilageListDialogView.h"

#include "app/AppView.h"
#include "app/ProgramSession.h"
#include "app/NavigateBar.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mainwindow/ArdenoBilDlg.h"
#include "mainwindow/MainFrame.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "pages/schedules/window/BilageView.h"
#include "pages/schedules/window/BlkView.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Each value has its own case in EvaluateCommandRule, whose switch has no default; a new value
// without a case there would leave its commands disabled.
enum class Rule {
    Always,
    Child,
    Open,
    OpenUnchecked,
    NotStandalone,
    Standalone,
    Linked,
    Changeable,
    ChangeableNotK2,
    ChangeableLauncher,
    Report,
    ReportOpen,
    EnglishReport,
    ReportNotK2,
    K2Report,
    PrintCentral,
    Navigator,
    Account,
    LastSchedule,
    TreeRow,
};

struct RuleEntry
{
    Rule rule;
    std::vector<unsigned> ids;
};

// Both ends are included: 33101 to 33106 gives six ids.
std::vector<unsigned> Range(unsigned first, unsigned last)
{
    std::vector<unsigned> ids;
    for (unsigned id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

std::vector<unsigned> Join(std::initializer_list<std::vector<unsigned>> parts)
{
    std::vector<unsigned> ids;
    for (const auto& part : parts)
        ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

// In the table's order: the first entry naming an id applies.
const std::vector<RuleEntry>& Table()
{
    // Built at the first call and kept, so the entry pointers FindRule returns stay valid.
    static const std::vector<RuleEntry> table = {
        {Rule::Always, {32803, 33083, 33094, 33159, 33160, 40773, 40782, 57601, 57669}},
        {Rule::Child, {32810, 33001, 33002, 33003, 40777}},
        {Rule::Open, Join({{32852, 32853, 32860, 32861, 32883, 32886, 32888, 32891, 33012, 33013, 33032, 33037,
                            33042, 33043, 33044, 33046, 33054, 33067, 33088, 33090, 33092, 33093},
                           Range(33101, 33106),
                           {33109, 33110, 33111},
                           Range(33113, 33122),
                           {33124, 33136, 33137},
                           Range(33144, 33147),
                           {33158}})},
        {Rule::OpenUnchecked, {32867, 33018}},
        {Rule::NotStandalone, {33023}},
        {Rule::Standalone, {33133}},
        {Rule::Linked, {33039, 33041, 33153}},
        {Rule::Changeable, {33040, 33076, 33131}},
        {Rule::ChangeableNotK2, {33036}},
        {Rule::ChangeableLauncher, {33045}},
        {Rule::Report, {33123}},
        {Rule::ReportOpen, {33034}},
        {Rule::EnglishReport, {33049}},
        {Rule::ReportNotK2, {33035}},
        {Rule::K2Report, {33155, 33156}},
        {Rule::PrintCentral, {33056}},
        {Rule::Navigator, {33098}},
        {Rule::Account, {45001}},
        {Rule::LastSchedule, {32896}},
        {Rule::TreeRow, {33033, 33053, 45002}},
    };
    return table;
}

const RuleEntry* FindRule(unsigned id)
{
    for (const RuleEntry& entry : Table())
        if (std::find(entry.ids.begin(), entry.ids.end(), id) != entry.ids.end())
            return &entry;
    return nullptr;
}

} // namespace

bool HasCommandRule(unsigned id)
{
    return FindRule(id) != nullptr;
}

bool EvaluateCommandRule(unsigned id, const CCommandState& s, CCommandRuleResult& result)
{
    const RuleEntry* entry = FindRule(id);
    if (!entry)
        return false;
    // Clears what the caller left there, so a rule that sets no check answers -1. An id without a
    // rule returns earlier and leaves the result untouched.
    result = CCommandRuleResult();
    // Needs all three: an open closing, write access and no lock. For 33036 on such a closing with
    // k2 set this is true, yet the command stays disabled.
    const bool changeable = s.write && !s.locked && s.open;
    switch (entry->rule) {
    case Rule::Always: result.enabled = true; break;
    case Rule::Child: result.enabled = s.childActive; result.check = 0; break;
    case Rule::Open: result.enabled = s.open; break;
    case Rule::OpenUnchecked: result.enabled = s.open; result.check = 0; break;
    case Rule::NotStandalone: result.enabled = !s.standalone; result.check = 0; break;
    case Rule::Standalone: result.enabled = s.standalone; break;
    case Rule::Linked: result.enabled = s.linked; break;
    case Rule::Changeable: result.enabled = changeable; break;
    case Rule::ChangeableNotK2: result.enabled = changeable && !s.k2; break;
    case Rule::ChangeableLauncher: result.enabled = changeable && !s.standalone; break;
    case Rule::Report: result.enabled = s.report; break;
    case Rule::ReportOpen: result.enabled = s.open && s.report; break;
    case Rule::EnglishReport: result.enabled = s.english && s.open && s.report; break;
    case Rule::ReportNotK2: result.enabled = s.open && s.report && !s.k2; break;
    case Rule::K2Report: result.enabled = s.open && s.k2 && s.report; break;
    // With a preview window active the command is disabled even though a closing is open.
    case Rule::PrintCentral: result.enabled = s.open && !s.childIsPreview; break;
    case Rule::Navigator:
        result.enabled = s.childShowsPageView;
        // Set apart from enabling: the mark still shows the pinned state while the command is
        // disabled.
        result.check = s.navigatorPinned ? 1 : 0;
        break;
    case Rule::Account: result.enabled = s.childShowsScheduleWithSchedule; result.check = 0; break;
    case Rule::LastSchedule:
        result.enabled = s.open && s.recentScheduleExists;
        result.check = s.childShowsScheduleWithSchedule ? 1 : 0;
        break;
    case Rule::TreeRow: result.enabled = s.open && s.scheduleRowSelected; break;
    }
    return true;
}

namespace {

CCommandRuleSources ProgramCommandRuleSources()
{
    CCommandRuleSources sources;
    // The report is looked up at each call, not when the sources are built, so the answer follows
    // the closing that is open now.
    sources.hasReportDocument = [] {
        const CReportCtrl* report = GetReportCtrl();
        return report && report->GetDataDocument();
    };
    // The closing's English setting, the one the print central reads.
    sources.hasEnglishVersion = [] {
        CBokfData& data = GetBokfData();
        return data.m_IsOpen && data.GetEnglishSwitch() == 1;
    };
    return sources;
}

} // namespace

CCommandRuleSources& GetCommandRuleSources()
{
    // Callers get a reference to this one object; a source assigned through it stays in force
    // until ResetCommandRuleSources.
    static CCommandRuleSources sources = ProgramCommandRuleSources();
    return sources;
}

void ResetCommandRuleSources()
{
    GetCommandRuleSources() = ProgramCommandRuleSources();
}

bool IsK2AnnualClosingOfProgram()
{
    // The open test comes first, so IsK2AnnualClosing is asked only while a closing is open.
    return GetBokfData().m_IsOpen && IsK2AnnualClosing();
}

// Gathers the record afresh at every call; nothing is cached, so each evaluated command sees the
// current windows and closing.
CCommandState CollectCommandState()
{
    CCommandState s;
    CBokfData& data = GetBokfData();
    s.open = data.m_IsOpen != 0;
    s.write = !GetBokfData().IsWriteProtected();
    // The lock is asked for only with an open closing; otherwise it counts as unlocked, and the
    // rules that look at it also require open.
    s.locked = s.open && data.IsLocked(false);
    const CProgramSession* app = GetProgramSession();
    // Without a session the program counts as standalone, which disables 33023 and 33045 and
    // enables 33133.
    s.standalone = app ? app->m_standalone : true;
    const CCommandRuleSources& sources = GetCommandRuleSources();
    // The source is tested before the call because calling an empty std::function throws; an empty
    // one counts as no report.
    s.report = sources.hasReportDocument && sources.hasReportDocument();
    s.english = sources.hasEnglishVersion && sources.hasEnglishVersion();
    s.k2 = IsK2AnnualClosingOfProgram();
    // The value counts only while the setting's state is INT_STATE_VALUE; 0 means no link.
    s.linked = data.m_BookkeepingProduct.GetState() == INT_STATE_VALUE && data.m_BookkeepingProduct.GetValue() != 0;
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    CView* view = child ? child->GetActiveView() : nullptr;
    s.childActive = child != nullptr;
    // Compared by runtime class name, so a class derived from it with its own runtime name would
    // not match.
    s.childIsPreview = child && CString(child->GetRuntimeClass()->m_lpszClassName) == "CPreviewMDI";
    auto* scheduleView = dynamic_cast<CBlkView*>(view);
    s.childShowsScheduleWithSchedule = scheduleView && scheduleView->GetSchedule();
    // Schedule windows are excluded, so this flag and childShowsScheduleWithSchedule are never
    // both true.
    s.childShowsPageView = dynamic_cast<CAppView*>(view) != nullptr && !scheduleView;
    // Without a bar the flag keeps its false default. Pinned but held hidden also counts as not
    // pinned.
    if (CNavigateBar* bar = GetNavigatorBar())
        s.navigatorPinned = (bar->GetFlags() & CNavigateBar::kPinned) && !(bar->GetFlags() & CNavigateBar::kHeldHidden);
    // The most recently used schedule.
    int recentType = -1, recentInstance = -1;
    s.recentScheduleExists = GetLastUsedSchedule(recentType, recentInstance);
    // The tree needs a live window, and the active child must show a page or a CBilageView;
    // otherwise a selection left in a list behind another window would enable the row commands.
    if (CArdenoBilDlg* dialog = GetOpenScheduleListDialog(); dialog && dialog->Tree().m_hWnd && child &&
                                                              (s.childShowsPageView || dynamic_cast<CBilageView*>(view))) {
        const auto* node = dynamic_cast<const CBilageNodeInfo*>(dialog->Tree().GetSelectedNode());
        // The list needs a current row and the tree a node with a schedule type above 0 and an id
        // other than -1, so other kinds of nodes do not count.
        s.scheduleRowSelected = dialog->GetCurSel() >= 0 && node && node->m_scheduleType > 0 && node->m_nodeId != -1;
    }
    return s;
}

// ---- the running frame --------------------------------------------------------------------------

BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // Only update requests for ids in the table are handled here; command execution and other ids
    // take the base class's usual route.
    if (code != static_cast<int>(CN_UPDATE_COMMAND_UI) || !extra || !HasCommandRule(id))
        return CAppMainFrame::OnCmdMsg(id, code, extra, handlerInfo);
    // The active window's own rule for its page and the frame's own entries come first.
    if (CMDIFrameWndPEx::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // Code 0 is the command itself. With a handler info passed, MFC routing only reports whether a
    // handler exists and does not run it, so asking has no side effect.
    AFX_CMDHANDLERINFO info{};
    const bool handled = CAppMainFrame::OnCmdMsg(id, 0, nullptr, &info) != FALSE && IsCommandServiceAvailable(id);
    CCommandRuleResult result;
    // The return value can be ignored, since HasCommandRule was already true for this id.
    EvaluateCommandRule(id, CollectCommandState(), result);
    auto* ui = static_cast<CCmdUI*>(extra);
    // Both must hold: a rule that allows the command does not enable it without a handler or its
    // service.
    ui->Enable(result.enabled && handled);
    if (result.check >= 0)
        ui->SetCheck(result.check);
    // Marks the request as answered, so no later target changes the state just set.
    return TRUE;
}
