// The action file: any bytes as a ".mal" file loaded by the XML reader and imported into a
// closing with two main schedules (receivables on 1510..1519, sales on 3000..3999). A refused
// file changes no list; an accepted one, exported and imported again, gives the same numbers,
// texts, row numbers and sort orders, each schedule action on the same schedule.

#include "FuzzSupport.h"

#include "app/StartupRegistry.h"
#include "company/actions/ActionFile.h"
#include "company/actions/ActionLists.h"
#include "mainwindow/ActionListFile.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "statements/StatementContext.h"
#include "system/XMLReader.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

// Level 0 makes a top heading, any other level an ordinary one. The id is what a schedule's link
// slot refers to.
void Heading(CBrRrTreeNodePtrList& list, int level, uint32_t id, const char* name, const char* intervals)
{
    auto row = std::make_unique<CBrRrMallNodeInfo>(level, name, level == 0 ? BRRR_TOP_HEADING : BRRR_HEADING, id);
    row->m_Intervals = intervals;
    list.Append(std::move(row));
}

// Adds a schedule document to the tree and links it to the statement row with the given id.
void MainSchedule(const char* name, int rowId)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    auto node = std::make_unique<CBilageNodeInfo>(2, name, TREEKIND_DOCUMENT, 0, tree.GetNextId());
    node->m_scheduleType = kMainScheduleType;
    node->m_category = NODECAT_SCHEDULE;
    // The plain pointer is taken before the move, since the tree owns the node afterwards and the
    // local pointer is empty.
    CBilageNodeInfo* added = node.get();
    tree.Append(std::move(node));
    FUZZ_REQUIRE(added->CreateScheduleObject() >= 0, "no main schedule");
    added->AddLinkSlot(rowId);
}

// Made for each input and taken down after it, before the program-wide lists end.
void MakeClosing()
{
    // The static initializer runs once, so the schedule type and the action file are registered a
    // single time however many inputs follow.
    static const bool registered = [] {
        RegisterMainScheduleType();
        RegisterActionFile();
        return true;
    }();
    (void)registered;
    CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
    Heading(balance, 0, 100, "Tillgångar", "");
    Heading(balance, 1, 110, "Kundfordringar", "1510..1519");
    balance.Append(std::make_unique<CBrRrMallNodeInfo>(0, "", BRRR_END, 0u));
    CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
    Heading(income, 0, 300, "Intäkter", "3000..3999");
    income.Append(std::make_unique<CBrRrMallNodeInfo>(0, "", BRRR_END, 0u));
    // The row ids match the headings above: 110 is the receivables row and 300 the sales row.
    MainSchedule("Kundfordringar", 110);
    MainSchedule("Nettoomsättning", 300);
}

// Empties what MakeClosing and FillLists put into the program-wide lists, so the next input does
// not start with this one's schedules or posts.
void RemoveClosing()
{
    GetScheduleTree().DeleteAll();
    GetScheduleCollection().RemoveAll();
    ResetStatementContext();
    GetGeneralActions().ClearPosts();
    GetScheduleActions().ClearPosts();
    GetAnnualReportActions().ClearPosts();
}

// Every post is marked done, and its signature is left unset.
std::unique_ptr<CAtgardPost> Post(int nr, int sortOrder, const char* text, int kod)
{
    auto post = std::make_unique<CAtgardPost>();
    post->Nr.SetValue(nr);
    post->SortOrder.SetValue(sortOrder);
    post->Kontroll = text;
    post->Kod.SetValue(kod);
    post->Klar.SetValue(1);
    return post;
}

// The lists as they stand before every input.
void FillLists()
{
    // Each list is cleared before its one post is added, so a second call gives the same lists
    // whatever an import left in them.
    GetGeneralActions().ClearPosts();
    GetGeneralActions().AddPost(Post(5, 500, "Generell", 0));
    GetScheduleActions().ClearPosts();
    GetScheduleActions().AddPost(Post(7, 700, "Bilaga", 2));
    GetAnnualReportActions().ClearPosts();
    GetAnnualReportActions().AddPost(Post(3, 300, "Årsredovisning", 0));
}

using Fields = std::vector<std::tuple<int, int, int, int, std::string, int, std::string>>;

// Copies the values out of the posts, so a snapshot stays valid after the list is cleared or
// refilled. Two snapshots are equal only if the posts also come in the same order.
Fields Contents(const CAtgardListBase& list)
{
    Fields out;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CAtgardPost& p = *list.GetPost(i);
        out.emplace_back(p.Nr.GetValue(), p.SortOrder.GetValue(), p.RadNr.GetValue(), p.Kod.GetValue(),
                         std::string(p.Kontroll), p.Klar.GetValue(), std::string(p.Signatur));
    }
    return out;
}

// The fixed order of general, schedule and annual-report lists makes a post that lands in the
// wrong list show up as a difference.
std::vector<Fields> All()
{
    return {Contents(GetGeneralActions()), Contents(GetScheduleActions()), Contents(GetAnnualReportActions())};
}

// The steps stop at the first failure: the file is loaded only after Init succeeds, and the stores
// read only a file that loaded. MakeClosing must have run first, as it registers the action file.
bool Import(const std::string& path)
{
    CPXMLReader reader;
    reader.quiet = true;
    CActionStores* stores = GetStartupRegistry().GetService<CActionStores>();
    return reader.Init() && reader.LoadFile(path.c_str()) && stores->ReadAll(reader);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    MakeClosing();
    FillLists();
    // Taken after FillLists and before the import, this is the state a refused file must leave
    // behind.
    const std::vector<Fields> before = All();
    const std::string input = box.Work("actions.mal");
    fuzz::WriteFile(input, std::string(reinterpret_cast<const char*>(data), size));
    if (!Import(input))
    {
        FUZZ_REQUIRE(All() == before, "a refused file changed a list");
        RemoveClosing();
        box.RequireNothingOutside();
        return 0;
    }
    const std::vector<Fields> imported = All();
    // The export text has to be built before FillLists below, which replaces the imported posts.
    const CString text = BuildActionListText(*GetStartupRegistry().GetService<CActionStores>());
    const std::string exported = box.Work("exported.mal");
    // The length is passed along, so the whole text is written even if it holds a zero byte.
    fuzz::WriteFile(exported, std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
    // The second import starts from the same lists as the first, so any difference comes from the
    // exported text and not from the posts already there.
    FillLists();
    FUZZ_REQUIRE(Import(exported), "an exported file is refused");
    FUZZ_REQUIRE(All() == imported, "exported and imported again, the lists differ");
    RemoveClosing();
    box.RequireNothingOutside();
    return 0;
}
