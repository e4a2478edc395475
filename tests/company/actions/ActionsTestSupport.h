#pragma once

// The closing model in memory for the action lists' tests: the data fixture of the closing model
// with the three program-wide lists registered and emptied around each test.

#include "../../data/DataTestSupport.h"

#include "company/actions/ActionLists.h"

#include <memory>
#include <string>

class ActionsTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterActionLists();
        Clear();
    }
    void TearDown() override
    {
        Clear();
        for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
            SetClosingSection(kind, nullptr);
        DataTest::TearDown();
    }
    static void Clear()
    {
        GetGeneralActions().ClearPosts();
        GetAnnualReportActions().ClearPosts();
        GetScheduleActions().ClearPosts();
    }

    // A post of the given number, sort order, text and schedule code.
    static std::unique_ptr<CAtgardPost> Post(int nr, int sortOrder, const char* text, int kod = 0)
    {
        auto post = std::make_unique<CAtgardPost>();
        post->Nr.SetValue(nr);
        post->SortOrder.SetValue(sortOrder);
        post->Kontroll = text;
        post->Kod.SetValue(kod);
        return post;
    }

    // Writes a template file into the test's folder and answers its path.
    std::string Template(const char* name, const std::string& text)
    {
        const std::string path = folder.File(name);
        WriteBytes(path, text);
        return path;
    }

    TempFolder folder;
};

inline std::string FixturePath(const char* name)
{
    return std::string(ARDENO_FIXTURES) + "/actions/" + name;
}
