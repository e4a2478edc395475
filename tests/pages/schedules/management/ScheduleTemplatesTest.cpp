/*
 * Checks how SIE text becomes schedule templates, from single lines up to the installed template
 * file. CSieFile cuts text into cleaned lines and fields, ParseScheduleTemplateList turns the
 * fitting lines into list objects with account ranges, and LoadScheduleTemplateList does the same
 * from a file. The last test changes the program path and the current folder, which belong to the
 * whole process, so it restores both before it asserts.
 */
#include "../../../print/TestFolder.h"
#include "pages/schedules/management/ScheduleTemplates.h"
#include "platform/os/SpecialFolders.h"
#include "system/AppSupport.h"
#include "system/SieFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

TEST(SieFileTest, LinesKeywordsAndFields)
{
    // The input mixes tabs, double blanks, trailing blanks and empty lines. Blanks collapse to one
    // outside quotes but stay inside them, so "Två  ord" keeps its two, and empty lines are never
    // returned.
    CSieFile file(true);
    file.OpenBytes("\r\n#tree_doc\t1  \"Två  ord\"\t\"002B\" 1000-1099   \r\n\n{\n}\n#KONTO 1510\n");
    CString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(std::string(line), "#tree_doc 1 \"Två  ord\" \"002B\" 1000-1099");
    // The keyword list is split at tabs, counted from 0 and compared without regard to case, so
    // #tree_doc matches the second entry and gives 1. The braces below give -2 and -3, an unlisted
    // keyword -1.
    EXPECT_EQ(CSieFile::KeywordIndex(line, "KONTO\tTREE_DOC"), 1);
    EXPECT_EQ(std::string(CSieFile::GetField(line, 2)), "Två  ord");
    EXPECT_EQ(std::string(CSieFile::GetField(line, 3)), "002B");
    EXPECT_EQ(CSieFile::GetLongField(line, 1).GetValue(), 1);
    // A field past the end of the line reads as 0 and is no error.
    EXPECT_EQ(CSieFile::GetLongField(line, 7).GetValue(), 0);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(CSieFile::KeywordIndex(line, "TREE_DOC"), -2);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(CSieFile::KeywordIndex(line, "TREE_DOC"), -3);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(CSieFile::KeywordIndex(line, "TREE_DOC"), -1);
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(CSieFile::KeywordIndex("#", "TREE_DOC"), -1);
}

TEST(ScheduleTemplateListTest, OnlyTreeDocLinesWithRanges)
{
    std::vector<std::unique_ptr<CStandardListObject>> list;
    // Two of the five lines give a template: one lacks the range field, one has it empty and one
    // has another keyword.
    ParseScheduleTemplateList(list, "#TREE_DOC 1 \"Semesterlöneskuld\" \"008\" 2920-2929,7090\n"
                                    "#TREE_DOC 4 \"Utan intervall\" \"001\"\n"
                                    "#TREE_DOC 4 \"Tomt intervall\" \"001\" \"\"\n"
                                    "#KONTO 1510 \"Kundfordringar\"\n"
                                    "#TREE_DOC 5 \"Fastighet\" \"127.B\" 1110-1119,x,1150-\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->m_level, 1);
    EXPECT_EQ(std::string(list[0]->m_name), "Semesterlöneskuld");
    EXPECT_EQ(std::string(list[0]->m_code), "008");
    ASSERT_EQ(list[0]->m_ranges.size(), 2u);
    EXPECT_TRUE(list[0]->ContainsAccount("2920"));
    EXPECT_TRUE(list[0]->ContainsAccount("2929"));
    EXPECT_TRUE(list[0]->ContainsAccount("7090"));
    EXPECT_FALSE(list[0]->ContainsAccount("2930"));
    ASSERT_EQ(list[1]->m_ranges.size(), 3u);
    // The unreadable part "x" still takes a place as a range from 0, so the three parts give three
    // ranges.
    EXPECT_EQ(list[1]->m_ranges[1].from, 0u);
    EXPECT_EQ(list[1]->m_ranges[2].to, 1150u) << "nothing after the dash: to = from";
    EXPECT_EQ(std::string(MakeIndent(2)), "\xA0  \xA0  ");
    EXPECT_EQ(std::string(MakeIndent(0)), "");

    CTestFolder folder;
    // The list still holds the two templates parsed above. A failed load empties it, so a caller
    // never goes on with old entries.
    EXPECT_FALSE(LoadScheduleTemplateList(list, folder.File("saknas.mal").c_str()));
    EXPECT_TRUE(list.empty());
    std::ofstream(folder.File("bilagor.mal")) << "#TREE_DOC 1 \"Beloppsspecifikation\" \"001\" 1000-8999\n";
    ASSERT_TRUE(LoadScheduleTemplateList(list, folder.File("bilagor.mal").c_str()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0]->ContainsAccount("1510"));
}

TEST(ScheduleTemplateListTest, InstalledTemplateFileOffersTheGenericSchedules)
{
    std::vector<std::unique_ptr<CStandardListObject>> list;
    ASSERT_TRUE(LoadScheduleTemplateList(list, ARDENO_MALL "/bilagor.mal"));
    // The pointers belong to the list, which must outlive the map. A code is in the map once or
    // not at all, so count tests presence and not duplicates.
    std::map<std::string, const CStandardListObject*> byCode;
    for (const auto& entry : list)
        byCode[std::string(entry->m_code)] = entry.get();
    for (const char* code : {"001", "002", "002B", "013", "019.A", "019.B", "019.C", "019.D"})
        EXPECT_EQ(byCode.count(code), 1u) << code;
    // Looking up a missing code with [] would insert a null pointer, so the test stops here before
    // it reads the entry.
    ASSERT_EQ(byCode.count("002"), 1u);
    EXPECT_EQ(std::string(byCode["002"]->m_name), "Förändring under året (ingående, ökning, minskning, utgående)");
    EXPECT_TRUE(byCode["013"]->ContainsAccount("1790"));
}

// "Skapa ny bilaga" lists the templates of the program's own template folder, whatever folder
// the program was started from: here the built program's, with the current folder elsewhere.
TEST(ScheduleTemplateListTest, TheTemplatesAreFoundFromTheProgramNotTheCurrentFolder)
{
    CTestFolder unrelated;
    std::filesystem::create_directories(unrelated.File("mall"));
    // A decoy in the current folder: had the relative path been used, code 999 would turn up in
    // the list.
    std::ofstream(unrelated.File("mall/bilagor.mal")) << "#TREE_DOC 1 \"Fel mapp\" \"999\" 1000-8999\n";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(unrelated.Path());
    // The program lies beside its template folder in the build tree.
    const std::string program = (std::filesystem::path(ARDENO_MALL).parent_path() / "ardeno").string();
    SetProgramFilePathForTests(program.c_str());
    std::vector<std::unique_ptr<CStandardListObject>> list;
    // The result is kept in a variable because a failing ASSERT leaves the test at once, and the
    // changed program path and current folder would then reach later tests.
    const bool loaded = LoadScheduleTemplateList(list, GetTemplateFilePath("bilagor.mal"));
    SetProgramFilePathForTests(nullptr);
    std::filesystem::current_path(before);
    ASSERT_TRUE(loaded);
    EXPECT_GE(list.size(), 8u);
    for (const auto& entry : list)
        EXPECT_NE(std::string(entry->m_code), "999");
}

} // namespace
