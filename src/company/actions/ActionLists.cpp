/*
 * Plugs the three action lists into the rest of the program through small adapter objects. Closing
 * sections carry the lists to and from the closing file, a store answers the schedules' queries,
 * and a storage object reads the old tables and rolls the lists to a new year. The adapters hold
 * no posts; they work on the lists that the getters return. Reading a section records its format
 * version in a shared variable, and the roll later uses that to decide whether texts are
 * refreshed, so the closing must be read before it is rolled.
 */
#include "company/actions/ActionLists.h"

#include "app/StartupRegistry.h"
#include "app/StartupServices.h"
#include "data/ActionListStorage.h"
#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "schedules/framework/ScheduleHost.h"

#include <algorithm>

namespace {

// The first format version that holds the lists in the closing file.
constexpr int kFirstSectionVersion = 83;

// The format version the lists were read in: a closing that was not read (a new one) is of the
// current version.
int g_readVersion = kClosingFormatVersion;

class CActionListClosingSection : public CClosingSection
{
public:
    CActionListClosingSection(CAtgardListBase& list, int threshold) : m_list(list), m_threshold(threshold) {}
    bool WriteSection(CPCacheFile& file) override { return m_list.WriteSection(file); }
    bool ReadSection(CPCacheFile& file, int version) override
    {
        // Set before the posts are read, so the version is known even if the read fails; the three
        // sections share the variable and the last one read decides.
        g_readVersion = version;
        return m_list.ReadSection(file, version, m_threshold);
    }
    void ResetSection() override
    {
        // Without this, a new closing would be rolled by the version of the closing that was open
        // before it.
        g_readVersion = kClosingFormatVersion;
        m_list.ClearPosts();
    }

private:
    CAtgardListBase& m_list;
    int m_threshold;
};

class CTemplateLoader : public CActionStoreLoader
{
public:
    void LoadActionStores() override
    {
        // Loading appends to a list's templates, so a second run of the loader would give each
        // template twice.
        GetGeneralActions().LoadTemplate();
        GetAnnualReportActions().LoadTemplate();
        GetScheduleActions().LoadTemplate();
    }
};

class CScheduleActions : public CScheduleActionStore
{
public:
    int CountActions(int uniqueId) override { return GetScheduleActions().CountPostsOfSchedule(uniqueId); }
    bool GetAction(int uniqueId, int index, CScheduleAction& out) override
    {
        // The index counts only the posts of this schedule, from 0; past the last one the result
        // is false and out is left as it was.
        const CAtgardPost* post = GetScheduleActions().FindPostOfSchedule(uniqueId, index);
        if (!post)
            return false;
        out.check = post->Kontroll;
        out.done = post->Klar.GetValue() != 0;
        out.date = post->Datum;
        out.signature = post->Signatur;
        out.comment = post->Kommentar;
        out.reference = post->Hanvisning;
        out.prevComment = post->KommentarFgAr;
        out.prevReference = post->HanvisningFgAr;
        return true;
    }
    void AddActionsForBaseAccount(int baseAccount, void* target) override
    {
        // The cast is unchecked, so the caller must pass a CScheduleTemplateTarget or null; null
        // does nothing.
        auto* chosen = static_cast<CScheduleTemplateTarget*>(target);
        if (chosen && chosen->handler)
            chosen->handler->AssignScheduleToTemplates(baseAccount, chosen->kod);
    }
    void RemoveActions(int uniqueId) override { GetScheduleActions().RemovePostsOfSchedule(uniqueId); }
};

class CStorage : public CActionListStorage
{
public:
    // Lowers the version to at most 82 (a value of 140 becomes 82, 60 stays 60), which makes a
    // later roll refresh the texts.
    void ReadLegacyTables(const CString& closingFolder) override
    {
        // Only closings older than the lists' sections have the tables.
        g_readVersion = std::min(g_readVersion, kFirstSectionVersion - 1);
        GetScheduleActions().ReadLegacyTable(closingFolder);
        GetGeneralActions().ReadLegacyTable(closingFolder);
    }
    void RollForward() override
    {
        GetScheduleActions().RollForward();
        GetGeneralActions().RollForward();
        GetAnnualReportActions().RollForward();
        // Older closings kept the texts of their time; the standard actions take today's.
        if (g_readVersion <= 130)
        {
            GetScheduleActions().RefreshTextsFromTemplate();
            GetGeneralActions().RefreshTextsFromTemplate();
            GetAnnualReportActions().RefreshTextsFromTemplate();
        }
    }
    // The -1 tells a section that is no action list from a list that is empty.
    int CountActions(ClosingSectionKind kind) const override
    {
        switch (kind)
        {
        case SECTION_SCHEDULE_ACTIONS: return GetScheduleActions().GetCount();
        case SECTION_STANDARD_ACTIONS: return GetGeneralActions().GetCount();
        case SECTION_STANDARD_ACTIONS2: return GetAnnualReportActions().GetCount();
        default: return -1;
        }
    }
};

} // namespace

// The list is built at the first call and every call returns the same object, so references to it
// hold for the rest of the run.
CStandardAtgardHanterare& GetGeneralActions()
{
    static CStandardAtgardHanterare list(ACTIONS_GENERAL);
    return list;
}

CStandardAtgardHanterare& GetAnnualReportActions()
{
    static CStandardAtgardHanterare list(ACTIONS_ANNUAL_REPORT);
    return list;
}

CBilageAtgardHanterare& GetScheduleActions()
{
    static CBilageAtgardHanterare list;
    return list;
}

void RemoveScheduleActions(int kod)
{
    GetScheduleActions().RemovePostsOfSchedule(kod);
}

void RegisterActionLists()
{
    static CActionListClosingSection schedule(GetScheduleActions(), kScheduleRenumberThreshold);
    static CActionListClosingSection general(GetGeneralActions(), kGeneralRenumberThreshold);
    static CActionListClosingSection report(GetAnnualReportActions(), kAnnualReportRenumberThreshold);
    SetClosingSection(SECTION_SCHEDULE_ACTIONS, &schedule);
    SetClosingSection(SECTION_STANDARD_ACTIONS, &general);
    SetClosingSection(SECTION_STANDARD_ACTIONS2, &report);

    static CScheduleActions store;
    SetScheduleActionStore(&store);
    static CStorage storage;
    SetActionListStorage(&storage);
}

void RegisterActionTemplateLoader()
{
    static CTemplateLoader loader;
    GetStartupRegistry().RegisterService<CActionStoreLoader>(&loader);
}
