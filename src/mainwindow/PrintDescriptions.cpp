/*
 * Holds the settings behind the print central's pages: each description resets its options to
 * defaults and tells whether the choices amount to a printout. The schedule list is built by
 * walking the schedule tree twice with the same routine, first to count and then to fill. The
 * annual-report description reads its selection from the page's list box while that window exists
 * and from the stored entries otherwise. The process-wide state at the end builds its two print
 * lists on first request and drops them on reset.
 */
#include "mainwindow/PrintDescriptions.h"

#include "data/BokfData.h"
#include "mainwindow/PrintListData.h"
#include "mainwindow/ScheduleTree.h"
#include "report/RepNotMan.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/main/MainSchedule.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleTree.h"
#include "ui/controls/PList.h"

#include <algorithm>
#include <new>

namespace {

void Set(CDInt& option, int value) { option.SetValue(value); }

constexpr int kLastScheduleTypeIndex = 133;

}  // namespace

// ---- The schedule list ---------------------------------------------------------------------------

int CBlkSel::KindOf(CBlkData* schedule)
{
    if (!schedule)
        return 0;
    // This test comes first, so a CBlkData2 answers 1 whatever its tree node says; the tree is
    // searched only for the rest.
    if (dynamic_cast<CBlkData2*>(schedule))
        return 1;
    if (CBilageNodeInfo* node = FindScheduleTreeNode(schedule->GetTypeIndex(), schedule->GetUniqueId()))
        if (node->m_category == NODECAT_OLE)
            return 70;
    return 0;
}

bool CBlkSel::IsUsed(CBlkData* schedule)
{
    if (KindOf(schedule) != 1)
        return schedule != nullptr;
    // With a link type of 0 or 134 the schedule falls through and counts only if its tree node has
    // a link slot.
    if (schedule->GetLinkType() >= 1 && schedule->GetLinkType() <= 133)
        return true;
    CBilageNodeInfo* node = FindScheduleTreeNode(schedule->GetTypeIndex(), schedule->GetUniqueId());
    return node && node->HasAnyLinkSlot();
}

CBlkSelEntry::CBlkSelEntry(CBlkData* made, int nodeLevel)
    : schedule(made), typeIndex(made ? made->GetTypeIndex() : 0), instance(made ? made->GetInstance() : 0),
      nodeId(made ? made->GetUniqueId() : -1), selected(0), level(nodeLevel)
{
}

uint16_t CBlkSel::ScanSchedules(bool includeMarked)
{
    EnsureScheduleTree();
    CTreeNodePtrList& tree = GetScheduleTree();
    CClosingBlkCollection& collection = GetScheduleCollection();
    uint16_t count = 0;
    for (int i = 0; i < tree.GetCount(); ++i)
    {
        auto* node = dynamic_cast<CBilageNodeInfo*>(tree.GetAt(i));
        // The group headings, the end marker and nodes of no schedule type are no schedules.
        if (!node || node->m_kind == TREEKIND_END || node->m_category == NODECAT_GROUP || node->m_scheduleType < 1 ||
            node->m_scheduleType > kLastScheduleTypeIndex)
            continue;
        CBlkData* schedule = collection.FindBlockByNodeId(node->m_scheduleType, node->m_nodeId);
        // A node whose schedule is gone has nothing to print.
        if (!schedule)
            continue;
        auto* main = node->m_scheduleType == kMainScheduleType ? dynamic_cast<CBlk000*>(schedule) : nullptr;
        bool inUse = false;
        if (main && !includeMarked)
        {
            // The user's creation marker can make an empty main schedule count as shown, so it is
            // cleared just for this question and put back right after. The schedule must leave
            // this branch unchanged.
            const int marker = main->GetCreationMarker();
            main->SetCreationMarker(0);
            inUse = IsScheduleNodeShown(*node, tree, true);
            main->SetCreationMarker(marker);
        }
        else
        {
            inUse = IsScheduleNodeShown(*node, tree, true);
        }
        // A main schedule with account rows qualifies even when its node is not shown.
        if (!inUse && !(main && main->HasAccountRows()))
            continue;
        // The counting walk has no entries, so it writes nothing. In the filling walk the bound
        // keeps a schedule that turned up since the count from being written past the array.
        if (m_entries && count < m_count)
            m_entries[count] = CBlkSelEntry(schedule, node->m_level);
        // Stops before the 16-bit count wraps to 0, which CollectSchedules would take for an empty
        // list.
        if (count == UINT16_MAX)
            break;
        ++count;
    }
    return count;
}

bool CBlkSel::CollectSchedules(bool includeMarked)
{
    // Both are cleared up front, so the early returns below leave an empty list and the first walk
    // only counts.
    m_entries.reset();
    m_count = 0;
    const int count = ScanSchedules(includeMarked);
    if (count == 0)
        return true;
    m_entries.reset(new (std::nothrow) CBlkSelEntry[static_cast<size_t>(count)]);
    if (!m_entries)
        return false;
    // The second walk writes the entries; the first one built what it needed to answer.
    m_count = count;
    const int written = ScanSchedules(includeMarked);
    // The walks may disagree: 12 counted and 11 written gives 11, which drops the unfilled last
    // entry; 12 counted and 13 found still gives 12, the size of the array.
    m_count = std::min(count, written);
    return true;
}

void CollectSchedulesKeepingMarks(CBlkSel& list)
{
    // Picks are remembered by schedule address, since positions can shift between collections. The
    // old addresses are only compared, never dereferenced, because a schedule may have gone in the
    // meantime.
    std::vector<CBlkData*> marked;
    for (const CBlkSelEntry& entry : list)
        if (entry.selected)
            marked.push_back(entry.schedule);
    list.CollectSchedules(true);
    for (CBlkSelEntry& entry : list)
        if (std::find(marked.begin(), marked.end(), entry.schedule) != marked.end())
            entry.selected = 1;
}

// ---- The descriptions ----------------------------------------------------------------------------

void CKontoPrintInfoData::Reset()
{
    Vald = 0;
    Set(BaraAnvanda, 0);
    Set(PrintDebetKreditCol, 0);
}

void CBokForPrintInfoData::Reset()
{
    Vald = 0;
    Set(Urval, 0);
    Set(EnPerSida, 0);
    ClearRanges();
}

void CBokForPrintInfoData::ClearRanges()
{
    for (CDInt* range : {&ExternFirst, &ExternLast, &InternFirst, &InternLast})
        range->SetEmpty();
}

CHuvudBokPrintInfoData::CHuvudBokPrintInfoData()
{
    Set(EndastBokslutstrans, 0);
    Reset();
}

void CHuvudBokPrintInfoData::Reset()
{
    Vald = 0;
    Set(EndastBok, 0);
    ClearRanges();
}

void CHuvudBokPrintInfoData::ClearRanges()
{
    FirstAccount.SetEmpty();
    LastAccount.SetEmpty();
}

void CRapportPrintInfoData::Reset()
{
    Vald = 0;
    for (CDInt* option : {&BalansR, &ResultatR, &FunkResultatR, &ResultatAnalys, &RABudget, &BalansRMall,
                          &ResultatRMall, &MallEndastAnv})
        Set(*option, 0);
    Set(MedKonton, 1);
}

bool CRapportPrintInfoData::HasSomethingToPrint() const
{
    if (!Vald)
        return false;
    // RABudget, MedKonton and MallEndastAnv do not count as printouts of their own: with Vald set
    // and only RABudget on, the answer is false.
    for (const CDInt* option : {&BalansR, &ResultatR, &FunkResultatR, &ResultatAnalys, &BalansRMall, &ResultatRMall})
        if (OptionOn(*option))
            return true;
    return false;
}

void CRapportEngPrintInfoData::Reset()
{
    Vald = 0;
    Set(BalansR, 0);
    Set(ResultatR, 0);
    Set(FunkResultatR, 0);
    Set(MedKonton, 1);
}

bool CRapportEngPrintInfoData::HasSomethingToPrint() const
{
    return Vald && (OptionOn(BalansR) || OptionOn(ResultatR) || OptionOn(FunkResultatR));
}

void CBilagePrintInfoData::Reset()
{
    Vald = 0;
    for (CDInt* option : {&Bilagor, &BilageForteckning, &BilageForteckningMedUnder, &BilagorUtanAtg, &BilagorMedAtg,
                          &BilagorMedStatus, &BlkUrval, &OLE})
        Set(*option, 0);
    Set(MedSignOchDatum, 1);
    m_strCurrent.Empty();
    m_nCurrentType = -1;
    m_nCurrentInstance = -1;
}

bool CBilagePrintInfoData::HasSomethingToPrint() const
{
    return Vald && (OptionOn(BilageForteckning) || OptionOn(Bilagor));
}

CArsRedovisningPrintInfoData::CArsRedovisningPrintInfoData() { Reset(); }
CArsRedovisningPrintInfoData::~CArsRedovisningPrintInfoData() = default;

void CArsRedovisningPrintInfoData::Reset()
{
    Vald = 0;
    m_nPreselected = -1;
}

int CArsRedovisningPrintInfoData::Rows() const
{
    // GetSafeHwnd is null when there is no window, so the stored entries take over then; with
    // neither source the answer is 0.
    if (m_pList && m_pList->GetSafeHwnd())
        return m_pList->GetCount();
    return m_pSelection ? static_cast<int>(m_pSelection->m_entries.size()) : 0;
}

int CArsRedovisningPrintInfoData::SelectedRows() const
{
    if (m_pList && m_pList->GetSafeHwnd())
    {
        int selected = 0;
        // GetSel answers LB_ERR, which is -1, when it fails; testing for more than 0 keeps that
        // from counting as selected.
        for (int row = 0; row < m_pList->GetCount(); ++row)
            if (m_pList->GetSel(row) > 0)
                ++selected;
        return selected;
    }
    int selected = 0;
    if (m_pSelection)
        for (const CARSel::Entry& entry : m_pSelection->m_entries)
            if (entry.selected)
                ++selected;
    return selected;
}

bool CArsRedovisningPrintInfoData::HasSomethingToPrint() const { return Vald && SelectedRows() > 0; }

void CArsRedovisningPrintInfoData::SelectAllDocuments()
{
    // Both places are marked because SelectedRows reads the list box while its window exists and
    // the entries otherwise. Marking only one would let the answer change when the page closes.
    if (m_pSelection)
        for (CARSel::Entry& entry : m_pSelection->m_entries)
            entry.selected = 1;
    if (m_pList && m_pList->GetSafeHwnd())
        for (int row = 0; row < m_pList->GetCount(); ++row)
            m_pList->CListBox::SetSel(row, TRUE);
}

void CAtgarderPrintInfoData::Reset()
{
    Vald = 0;
    Set(Urval, 0);
}

void CKopplingsTabellPrintInfoData::Reset()
{
    Vald = 0;
    for (CDInt* option : {&Kopplingstabell, &KopplingstabellBasNummer, &SRURak, &SRUHuv})
        Set(*option, 0);
}

bool CKopplingsTabellPrintInfoData::HasSomethingToPrint() const
{
    return Vald && (OptionOn(Kopplingstabell) || OptionOn(KopplingstabellBasNummer) || OptionOn(SRURak) ||
                    OptionOn(SRUHuv));
}

// ---- Process-wide state --------------------------------------------------------------------------

CPrintCentralState& GetPrintCentralState()
{
    static CPrintCentralState state;
    return state;
}

CClosingEnglishSwitch::operator int() const
{
    return GetBokfData().GetEnglishSwitch();
}

CClosingEnglishSwitch& CClosingEnglishSwitch::operator=(int on)
{
    // Writes through to the closing; the switch object holds no value itself, so its copies all
    // show the same setting.
    GetBokfData().SetEnglishSwitch(on);
    return *this;
}

void ResetPrintCentralState()
{
    // Assigning a fresh state destroys both print lists, so references from GetProgramPrintList or
    // GetReportPreviewPrintList must not be used afterwards. The closing-control hooks are cleared
    // too and have to be registered again. The English switch survives because its copy assignment
    // does nothing.
    GetPrintCentralState() = CPrintCentralState();
}

CPrintListData& GetProgramPrintList()
{
    CPrintCentralState& state = GetPrintCentralState();
    if (!state.printList)
        state.printList = std::make_unique<CPrintListData>();
    return *state.printList;
}

CPrintListData& GetReportPreviewPrintList()
{
    CPrintCentralState& state = GetPrintCentralState();
    if (!state.reportPreviewList)
        state.reportPreviewList = std::make_unique<CPrintListData>();
    return *state.reportPreviewList;
}

bool GetNoSignatureSwitch() { return GetScheduleContext().printRun; }
void SetNoSignatureSwitch(bool on) { GetScheduleContext().printRun = on; }
