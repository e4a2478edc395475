/*
 * Moves the three action lists to and from sections of one XML file. A schedule action is stored
 * with account intervals, so export turns its schedule code into intervals and import turns
 * intervals into the codes of the current closing. ImportXml of a list replaces that list's posts
 * directly, whereas ImportActionFile reads the three sections into temporary lists and touches the
 * real ones only when all have succeeded. CProgramActionStores connects the program's own lists to
 * these methods, and RegisterActionFile makes it available as a service.
 */
#include "company/actions/ActionFile.h"

#include "app/StartupRegistry.h"
#include "company/actions/ActionLists.h"
#include "data/KontoBuf.h"
#include "mainwindow/ActionListFile.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "system/XMLReader.h"
#include "system/XMLWriter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// From this version on the file keeps the numbers and sort orders as the lists have them.
constexpr int kFirstCurrentFileVersion = 131;
// Every account number an interval of the file can reach.
constexpr int kLastAccount = 9999;

// Import looks the section up under the same name that export writes. For any other kind the
// result is null: export then writes nothing and import fails.
const char* SectionOfKind(int kind)
{
    switch (kind)
    {
    case ACTIONS_GENERAL: return "Generella";
    case ACTIONS_ANNUAL_REPORT: return "AtgarderArsredovisning";
    default: return nullptr;
    }
}

// The element children of a node: text between the elements and comments are no actions.
bool IsElement(const CPXMLNode& node)
{
    const CString name = GetXmlNodeName(node);
    // XML nodes that are not elements have names such as "#text" and "#comment", which the first
    // character reveals.
    return !name.IsEmpty() && name[0] != '#';
}

CPXMLNode FirstElement(const CPXMLNode& parent)
{
    CPXMLNode node = XmlFirstChild(parent);
    while (node && !IsElement(node))
        node = XmlNextSibling(node);
    return node;
}

CPXMLNode NextElement(const CPXMLNode& node)
{
    CPXMLNode next = XmlNextSibling(node);
    while (next && !IsElement(next))
        next = XmlNextSibling(next);
    return next;
}

CPXMLNode Section(CPXMLReader& reader, const char* name)
{
    return reader.SelectNodeFrom(CPXMLNode(), CString("/Åtgärder/") + name);
}

// The fields of one action element that every section has; the schedule section's interval is
// handed back through the pointer when the element has one.
std::unique_ptr<CAtgardPost> ReadPost(const CPXMLNode& action, bool readCode, bool* hasInterval, CString* interval)
{
    // Fields are matched by name without regard to case, so their order in the file does not
    // matter, and unknown ones are skipped. The two interval pointers belong together: hasInterval
    // is written whenever interval is given and a KontoIntervall is found, so pass both or
    // neither.
    auto post = std::make_unique<CAtgardPost>();
    for (CPXMLNode field = FirstElement(action); field; field = NextElement(field))
    {
        const CString name = GetXmlNodeName(field);
        const CString text = GetXmlTextAnsi(field);
        if (name.CompareNoCase("Nr") == 0)
            post->Nr.SetFromText(text);
        else if (name.CompareNoCase("Kontroll") == 0)
            post->Kontroll = text;
        else if (name.CompareNoCase("RadNr") == 0)
            post->RadNr.SetFromText(text);
        else if (name.CompareNoCase("SortOrder") == 0)
            post->SortOrder.SetFromText(text);
        else if (readCode && name.CompareNoCase("Kod") == 0)
            post->Kod.SetFromText(text);
        else if (interval && name.CompareNoCase("KontoIntervall") == 0)
        {
            *interval = text;
            *hasInterval = true;
        }
    }
    return post;
}

void WritePostStart(CPXMLWriter& writer)
{
    // Leaves the element open; the caller writes the fields and closes it.
    writer.OpenTag("Åtgärd");
    writer.EndStartTag();
}

// The main schedules an interval reaches, each once, in the order of the accounts.
std::vector<int> SchedulesOfInterval(const CString& interval)
{
    std::vector<int> codes;
    if (interval.IsEmpty())
        return codes;
    // The list is read once: only the accounts it holds are looked up.
    std::vector<bool> held(kLastAccount + 1, false);
    // Ranges are cut to 0 through 9999 to stay inside the vector: 9000 to 12000 marks 9000 to
    // 9999. Overlapping ranges just mark the same account twice.
    for (const auto& [lo, hi] : CKontoBuf::RangesOfList(interval))
        for (int account = std::max(lo, 0); account <= std::min(hi, kLastAccount); ++account)
            held[static_cast<size_t>(account)] = true;
    for (int account = 0; account <= kLastAccount; ++account)
    {
        if (!held[static_cast<size_t>(account)])
            continue;
        const CBilageNodeInfo* node = FindRowNodeByCode(account);
        // Many accounts can lead to the same schedule, so a code is added only the first time it
        // turns up. Accounts that belong to no schedule are passed over.
        if (node && std::find(codes.begin(), codes.end(), node->m_nodeId) == codes.end())
            codes.push_back(node->m_nodeId);
    }
    return codes;
}

void ReplacePosts(CAtgardListBase& target, const CAtgardListBase& source)
{
    // The target is emptied first and then filled with copies, so the source keeps its own posts.
    // Source and target must be different lists, or nothing would be left to copy.
    target.ClearPosts();
    for (int i = 0; i < source.GetCount(); ++i)
    {
        auto copy = std::make_unique<CAtgardPost>();
        copy->CopyFrom(*source.GetPost(i));
        target.AddPost(std::move(copy));
    }
}

// The program's lists as the main window's action stores.
class CProgramActionStores : public CActionStores
{
public:
    void WriteGeneral(CPXMLWriter& writer) override { GetGeneralActions().ExportXml(writer); }
    void WriteSchedule(CPXMLWriter& writer) override { GetScheduleActions().ExportXml(writer); }
    void WriteAnnualReport(CPXMLWriter& writer) override { GetAnnualReportActions().ExportXml(writer); }
    bool ReadGeneral(CPXMLReader& reader, const char* /*path*/, int number) override
    {
        return GetGeneralActions().ImportXml(reader, number);
    }
    bool ReadSchedule(CPXMLReader& reader) override { return GetScheduleActions().ImportXml(reader); }
    bool ReadAnnualReport(CPXMLReader& reader, const char* /*path*/, int number) override
    {
        return GetAnnualReportActions().ImportXml(reader, number);
    }
    bool ReadAll(CPXMLReader& reader) override
    {
        return ImportActionFile(reader, GetGeneralActions(), GetScheduleActions(), GetAnnualReportActions());
    }
};

} // namespace

bool IsOldActionFile(CPXMLReader& reader)
{
    const CPXMLNode root = reader.SelectNodeFrom(CPXMLNode(), "/Åtgärder");
    CString version;
    // A file without the root or its version attribute counts as old.
    if (!root || !GetXmlNodeAttribute(root, "version", version))
        return true;
    // Version 130 is old and 131 is current. Text that does not start with a number reads as 0 and
    // is therefore old too.
    return std::atoi(version) < kFirstCurrentFileVersion;
}

// ---- the general and annual-report lists -------------------------------------------------------

void CStandardAtgardHanterare::ExportXml(CPXMLWriter& writer) const
{
    const char* section = SectionOfKind(m_kind);
    if (!section)
        return;
    writer.OpenTag(section);
    writer.EndStartTag();
    for (const auto& post : m_posts)
    {
        WritePostStart(writer);
        writer.WriteIntElement("Nr", post->Nr.GetValue());
        writer.WriteIntElement("SortOrder", post->SortOrder.GetValue());
        writer.WriteElement("Kontroll", post->Kontroll, false);
        writer.WriteIntElement("RadNr", post->RadNr.GetValue());
        writer.CloseElement("Åtgärd");
    }
    writer.CloseElement(section);
}

// The threshold matters only for old files, whose posts are renumbered with it before they are
// added.
bool CStandardAtgardHanterare::ImportXml(CPXMLReader& reader, int threshold)
{
    const char* name = SectionOfKind(m_kind);
    if (!name)
        return false;
    const bool old = IsOldActionFile(reader);
    const CPXMLNode section = Section(reader, name);
    // Checked before the posts are cleared, so a file without this section leaves the list as it
    // was.
    if (!section)
        return false;
    ClearPosts();
    for (CPXMLNode action = FirstElement(section); action; action = NextElement(action))
    {
        std::unique_ptr<CAtgardPost> post = ReadPost(action, false, nullptr, nullptr);
        if (old)
            post->RenumberOld(threshold);
        AddPost(std::move(post));
    }
    return true;
}

// ---- the schedule list -------------------------------------------------------------------------

void CBilageAtgardHanterare::ExportXml(CPXMLWriter& writer) const
{
    writer.OpenTag("Bilage");
    writer.EndStartTag();
    for (const auto& post : m_posts)
    {
        WritePostStart(writer);
        writer.WriteIntElement("Nr", post->Nr.GetValue());
        writer.WriteElement("Kontroll", post->Kontroll, false);
        writer.WriteIntElement("RadNr", post->RadNr.GetValue());
        writer.WriteIntElement("SortOrder", post->SortOrder.GetValue());
        // The interval travels instead of the code: another closing numbers its schedules anew.
        if (auto* main = dynamic_cast<CBlk000*>(GetScheduleCollection().FindBlockByNodeId(kMainScheduleType, post->Kod.GetValue())))
            writer.WriteElement("KontoIntervall", main->GetLinkedRowIntervals(), false);
        writer.CloseElement("Åtgärd");
    }
    writer.CloseElement("Bilage");
}

bool CBilageAtgardHanterare::ImportXml(CPXMLReader& reader)
{
    const bool old = IsOldActionFile(reader);
    const CPXMLNode section = Section(reader, "Bilage");
    if (!section)
        return false;
    ClearPosts();
    // An action without an interval of its own takes the one before it.
    CString interval;
    // Kept across the loop together with the interval they were worked out from, so a run of
    // actions with equal intervals needs only one lookup. Until a first interval is read the list
    // is empty, and actions up to there are dropped.
    std::vector<int> codes;
    for (CPXMLNode action = FirstElement(section); action; action = NextElement(action))
    {
        bool hasInterval = false;
        CString own;
        std::unique_ptr<CAtgardPost> post = ReadPost(action, true, &hasInterval, &own);
        // Has to come before the post is shared out, so that the copies get the new numbers as
        // well.
        if (old)
            post->RenumberOld(kScheduleRenumberThreshold);
        if (hasInterval && own != interval)
        {
            interval = own;
            codes = SchedulesOfInterval(interval);
        }
        // The first schedule gets the post itself, every further one a copy; an action that
        // reaches no schedule is dropped.
        for (size_t i = 0; i < codes.size(); ++i)
        {
            std::unique_ptr<CAtgardPost> added;
            // The copies are made for all codes but the last, and the last one takes the post
            // itself. With three codes, the first two get copies and the third the original.
            // Moving it earlier would leave nothing to copy from.
            if (i + 1 < codes.size())
            {
                added = std::make_unique<CAtgardPost>();
                added->CopyFrom(*post);
            }
            else
                added = std::move(post);
            // Replaces any code read from the file with that of the schedule found here.
            added->Kod.SetValue(codes[i]);
            AddPost(std::move(added));
        }
    }
    return true;
}

bool ImportActionFile(CPXMLReader& reader, CStandardAtgardHanterare& general, CBilageAtgardHanterare& schedule,
                      CStandardAtgardHanterare& annualReport)
{
    CStandardAtgardHanterare readGeneral(ACTIONS_GENERAL);
    CBilageAtgardHanterare readSchedule;
    CStandardAtgardHanterare readReport(ACTIONS_ANNUAL_REPORT);
    // Stops at the first section that fails, before any of the caller's lists has been changed.
    if (!readGeneral.ImportXml(reader, kGeneralRenumberThreshold) || !readSchedule.ImportXml(reader) ||
        !readReport.ImportXml(reader, kAnnualReportRenumberThreshold))
        return false;
    ReplacePosts(general, readGeneral);
    ReplacePosts(schedule, readSchedule);
    ReplacePosts(annualReport, readReport);
    return true;
}

void RegisterActionFile()
{
    // The registry receives a bare pointer, so the object is static and lasts beyond this call.
    static CProgramActionStores stores;
    GetStartupRegistry().ReplaceService<CActionStores>(&stores);
}
