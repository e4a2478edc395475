// The action lists in the closing file, in the dBase tables of old closings, and rolled into the
// next year's closing.

#include "ActionsTestSupport.h"

#include "../../data/DbfTestWriter.h"

#include "data/ActionListSection.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <filesystem>
#include <functional>

namespace {

// Two paths to storage are offered. Roundtrip() writes the bytes of a single section and hands
// back a reader set to a chosen format version, for old or damaged data. SaveAndOpen() takes the
// shared lists through a whole closing file. FullPost() and ExpectSamePost() belong together: the
// first gives the fields distinctive values, the second compares them, so a field added to the
// post needs a line in both.
class ActionStorage : public ActionsTest
{
protected:
    // Writes the bytes into a file and opens it for reading at the given format version.
    void Roundtrip(const std::function<void(CPCacheFile&)>& write, CPReadFile& in, int version)
    {
        // Calls within a test share this one file name; modeCreate truncates what an earlier call
        // wrote.
        const std::string path = folder.File("actions.bin");
        {
            // The writer lives in a scope of its own and is closed before the same path is opened
            // for reading, so no cached bytes are still waiting to be written.
            CPWriteFile out;
            // A failed ASSERT leaves only this helper, not the calling test, which then goes on
            // with a reader that was not opened.
            ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            out.EnableWriteCache();
            write(out);
            out.Close();
        }
        ASSERT_TRUE(in.Open(path.c_str(), CFile::typeBinary | CFile::modeRead));
        in.EnableReadCache();
        // The version is set by hand because the bytes written by the callback are a bare section
        // without a file header.
        in.SetVersion(version);
    }

    // A post with every field set to something of its own.
    static std::unique_ptr<CAtgardPost> FullPost(int nr, int kod)
    {
        // The sort order is deliberately not nr * 100, the value given to unmoved posts of older
        // formats. Number 9 gets 901, so a reader that computed 900 instead of reading the stored
        // value would be caught.
        auto post = Post(nr, nr * 100 + 1, "Kontrollera åtgärden", kod);
        post->RadNr.SetValue(nr + 3);
        post->User = "Användare";
        post->Klar.SetValue(1);
        post->Datum.SetFromText("2013-12-31");
        post->Signatur = "ÅÄÖ";
        post->Kommentar = "Årets kommentar";
        post->Hanvisning = "Bilaga 4";
        post->KommentarFgAr = "Fjolårets";
        post->HanvisningFgAr = "Pärm 2";
        post->FromPrevYear.SetValue(1);
        return post;
    }

    static void ExpectSamePost(const CAtgardPost& a, const CAtgardPost& b)
    {
        // The checks are EXPECT and not ASSERT, so one run reports every differing field of a
        // post. The date is compared as formatted text.
        EXPECT_EQ(a.Nr.GetValue(), b.Nr.GetValue());
        EXPECT_EQ(a.SortOrder.GetValue(), b.SortOrder.GetValue());
        EXPECT_EQ(a.Kontroll, b.Kontroll);
        EXPECT_EQ(a.Kod.GetValue(), b.Kod.GetValue());
        EXPECT_EQ(a.RadNr.GetValue(), b.RadNr.GetValue());
        EXPECT_EQ(a.User, b.User);
        EXPECT_EQ(a.Klar.GetValue(), b.Klar.GetValue());
        EXPECT_EQ(a.Datum.FormatDate(2, '-'), b.Datum.FormatDate(2, '-'));
        EXPECT_EQ(a.Signatur, b.Signatur);
        EXPECT_EQ(a.Kommentar, b.Kommentar);
        EXPECT_EQ(a.Hanvisning, b.Hanvisning);
        EXPECT_EQ(a.KommentarFgAr, b.KommentarFgAr);
        EXPECT_EQ(a.HanvisningFgAr, b.HanvisningFgAr);
        EXPECT_EQ(a.FromPrevYear.GetValue(), b.FromPrevYear.GetValue());
    }

    // One post record of an older format version: number, then what that version holds.
    static void WriteOldPost(CPCacheFile& out, int version, unsigned nr, const char* text)
    {
        out.WriteInt(nr);
        // Records below version 131 carry no sort order, and the reader has to derive one from the
        // number. From 131 it is stored, here as nr * 100, so 60 gives 6000.
        if (version >= 131)
            out.WriteInt(nr * 100);
        out.WriteString(text);
        out.WriteInt(0);
        out.WriteInt(0);
        out.WriteString("");
        out.WriteInt(0);
        for (int i = 0; i < 4; ++i)
            out.WriteString("");
        // Two more texts belong to the record from version 108. Writing them for version 107 or
        // lower would shift everything after them, and the next post would be read from the wrong
        // place.
        if (version >= 108)
        {
            out.WriteString("");
            out.WriteString("");
        }
        out.WriteInt(0);
    }

    // An open closing of the test's folder, with a chart of one account.
    void MakeClosing()
    {
        // Sets up what the save and the later opening share: the folder, the company, the fiscal
        // year and one account. The lists are not touched, so a test can fill them before or after
        // this call.
        CBokfData& data = GetBokfData();
        data.SetClosingFolder(folder.Path().c_str());
        data.m_IsOpen = 1;
        data.m_CompanyName = "Åkeri AB";
        data.m_FiscalYearStart = CPDate(2013, 1, 1);
        data.m_FiscalYearEnd = CPDate(2013, 12, 31);
        AddAccount(1930, 100.0, 1930)->m_Name = "Företagskonto";
    }

    // The lists are cleared between saving and opening, so what they hold afterwards comes from
    // the file and not from memory. If the save fails, the text of the last message box is added
    // to the failure.
    void SaveAndOpen()
    {
        MakeClosing();
        ASSERT_TRUE(SaveClosingFile()) << boxes.LastText().GetString();
        Clear();
        ASSERT_EQ(OpenClosing(folder.Path(), true), CLOSINGREAD_OK);
    }
};

} // namespace

// The three lists, saved and opened, come back equal field by field and in their stored order.
TEST_F(ActionStorage, TheThreeListsSurviveASaveFieldByField)
{
    // Number 9 goes in before 3 on purpose. A reader that sorted by number or sort order would
    // swap them, which the last check of the test would show.
    GetScheduleActions().AddPost(FullPost(9, 501));
    GetScheduleActions().AddPost(FullPost(3, 502));
    GetGeneralActions().AddPost(FullPost(10002, 0));
    // A post with an empty check must also survive, and as the second post it shows that the full
    // one before it was read to its exact end.
    GetGeneralActions().AddPost(Post(1, 100, ""));
    GetAnnualReportActions().AddPost(FullPost(4, 0));
    // The copies are taken before the save because SaveAndOpen() clears and refills the shared
    // lists, and the comparison needs their earlier contents.
    CBilageAtgardHanterare schedule;
    schedule.CopyFrom(GetScheduleActions());
    CStandardAtgardHanterare general(ACTIONS_GENERAL), report(ACTIONS_ANNUAL_REPORT);
    general.CopyFrom(GetGeneralActions());
    report.CopyFrom(GetAnnualReportActions());

    SaveAndOpen();
    // The schedule list and the two standard lists have different classes; pointers to their
    // common base let one loop compare all three.
    const std::pair<const CAtgardListBase*, const CAtgardListBase*> lists[] = {
        {&schedule, &GetScheduleActions()}, {&general, &GetGeneralActions()}, {&report, &GetAnnualReportActions()}};
    for (const auto& [expected, read] : lists)
    {
        // The counts must agree before the loop, since the same index is used in both lists.
        ASSERT_EQ(read->GetCount(), expected->GetCount());
        for (int i = 0; i < read->GetCount(); ++i)
        {
            SCOPED_TRACE(i);
            ExpectSamePost(*expected->GetPost(i), *read->GetPost(i));
        }
    }
    EXPECT_EQ(GetScheduleActions().GetPost(0)->Nr.GetValue(), 9) << "a read list keeps its stored order";
}

// The closing written with the sections that only kept the posts and with the lists' own
// sections has the same bytes.
TEST_F(ActionStorage, TheListsWriteTheBytesTheKeepingSectionsWrote)
{
    // The three slots are emptied before RegisterActionListSections() fills them with the sections
    // that keep plain records. RegisterActionLists() further down replaces those with the lists'
    // own sections.
    for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
        SetClosingSection(kind, nullptr);
    RegisterActionListSections();
    // The same record goes into all three sections. Fields not set here keep their defaults, so
    // the comparison covers both filled and unfilled fields.
    CActionPostRecord record;
    record.nr = 5;
    record.sortOrder = 500;
    record.kontroll = "Stäm av kassan";
    record.kod = 12;
    record.klar = 1;
    record.datum = "2013-01-15";
    record.signatur = "AB";
    record.kommentarFgAr = "Förra året";
    record.fromPrevYear = 1;
    for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
        GetActionListSection(kind).posts.push_back(record);
    MakeClosing();
    ASSERT_TRUE(SaveClosingFile());
    // The bytes are taken now because the second save writes to the same file.
    const std::string before = ReadBytes(folder.File("bin/BlkData.bin"));
    // The records are dropped before the closing is opened again. If the keeping sections did the
    // reading, they would be filled once more, and the check that they are empty would fail.
    for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
        GetActionListSection(kind).ResetSection();

    RegisterActionLists();
    ASSERT_EQ(OpenClosing(folder.Path(), true), CLOSINGREAD_OK);
    ASSERT_EQ(GetGeneralActions().GetCount(), 1);
    EXPECT_EQ(GetGeneralActions().GetPost(0)->Datum.FormatDate(2, '-'), "2013-01-15");
    EXPECT_TRUE(GetActionListSection(SECTION_STANDARD_ACTIONS).posts.empty()) << "the lists' own sections read";
    // The second save starts from posts and not from records, so each value has been converted and
    // back. The date, for instance, went from the text 2013-01-15 into a date field and must come
    // out as the same bytes.
    ASSERT_TRUE(SaveClosingFile());
    EXPECT_EQ(ReadBytes(folder.File("bin/BlkData.bin")), before);
}

// Below version 131 a post's number is compared with its list's threshold. A number under it stays
// and gets nr * 100 as sort order; one above it is taken for a user's own action, moves up by
// 10000 and gets 10000 + nr * 10.
TEST_F(ActionStorage, OlderFormatsAreRenumberedByTheirListsThresholds)
{
    struct Case
    {
        int version;
        int threshold;
        unsigned nr;
        int expectedNr, expectedSort;
    };
    // Number 5 stays 5 with sort order 500, while 60 becomes 10060 with 10000 + 60 * 10 = 10600.
    // The pair 56 and 57 pins the general list's limit: 56 stays with 5600 and 57 moves to 10057
    // with 10570.
    const Case cases[] = {
        {120, kGeneralRenumberThreshold, 5, 5, 500},
        {120, kGeneralRenumberThreshold, 60, 10060, 10600},
        {120, kGeneralRenumberThreshold, 56, 56, 5600},
        {120, kGeneralRenumberThreshold, 57, 10057, 10570},
        {100, kScheduleRenumberThreshold, 277, 277, 27700},
        {100, kScheduleRenumberThreshold, 300, 10300, 13000},
        {107, kAnnualReportRenumberThreshold, 19, 10019, 10190},
        // From 131 the stored sort order is read and nothing moves.
        {131, kGeneralRenumberThreshold, 60, 60, 6000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.nr));
        CPReadFile file;
        Roundtrip([&c](CPCacheFile& out) {
            // A section starts with its number of posts. The second post is there to show that the
            // first was read to its exact end, whichever fields its version has.
            out.WriteInt(2);
            WriteOldPost(out, c.version, c.nr, "Åtgärd");
            WriteOldPost(out, c.version, 1, "Nästa");
        }, file, c.version);
        // A general list serves all the cases, also those with the schedule and annual report
        // thresholds, because ReadSection() takes the threshold as an argument.
        CStandardAtgardHanterare list(ACTIONS_GENERAL);
        ASSERT_TRUE(list.ReadSection(file, c.version, c.threshold));
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetPost(0)->Nr.GetValue(), c.expectedNr);
        EXPECT_EQ(list.GetPost(0)->SortOrder.GetValue(), c.expectedSort);
        EXPECT_EQ(list.GetPost(0)->Kontroll, "Åtgärd");
        EXPECT_EQ(list.GetPost(1)->Kontroll, "Nästa") << "the record ends where its version ends";
        // Nothing may be left over, which checks the length of the last record too, as no record
        // follows it.
        EXPECT_EQ(file.GetRemaining(), 0u);
    }
}

// A count the file cannot hold and a section cut inside a post fail, leaving the list empty.
TEST_F(ActionStorage, CutOrDamagedSectionsFailCleanly)
{
    const std::vector<std::pair<const char*, std::function<void(CPCacheFile&)>>> cases = {
        {"a count beyond the file", [](CPCacheFile& out) { out.WriteInt(1000000); out.WriteInt(1); }},
        {"the second post cut in its check", [](CPCacheFile& out) {
             // Two posts are announced. The first is complete with a text of 100 characters; the
             // second announces a text of 50 but only two integers follow. The failure thus comes
             // after one post has been read successfully, and that post must not remain in the
             // list.
             out.WriteInt(2);
             out.WriteInt(7);
             out.WriteInt(700);
             out.WriteString(CString('x', 100));
             for (int i = 0; i < 3; ++i)
                 out.WriteInt(0);
             for (int i = 0; i < 8; ++i)
                 out.WriteString("");
             out.WriteInt(0);
             out.WriteInt(8);
             out.WriteInt(800);
             out.WriteInt(50);
             out.WriteInt(0);
             out.WriteInt(0);
         }},
        {"a text longer than the file", [](CPCacheFile& out) {
             // The text length is given as 0xFFFF, 65535, while only twelve integers follow it.
             out.WriteInt(1);
             out.WriteInt(7);
             out.WriteInt(700);
             out.WriteInt(0xFFFF);
             for (int i = 0; i < 12; ++i)
                 out.WriteInt(0);
         }},
        {"nothing at all", [](CPCacheFile&) {}},
    };
    for (const auto& [name, write] : cases)
    {
        SCOPED_TRACE(name);
        CPReadFile file;
        Roundtrip(write, file, 133);
        CBilageAtgardHanterare list;
        // The list holds a post beforehand, so the count of 0 shows that a failed read also drops
        // the earlier contents. A list that was empty from the start could not show that.
        list.AddPost(Post(1, 100, "Före"));
        EXPECT_FALSE(list.ReadSection(file, 133, kScheduleRenumberThreshold));
        EXPECT_EQ(list.GetCount(), 0);
    }
}

// The tables of a closing older than the sections: PC8 texts, the memo's three parts, and the
// closing marked modified so that the lists reach the closing file.
TEST_F(ActionStorage, LegacyTablesOfAnOldClosingAreReadOnce)
{
    using namespace dbftest;
    // The template has to be loaded before the tables, since the general table below has no memo
    // and its posts take their texts from the template.
    GetGeneralActions().LoadTemplateFile(FixturePath("general.mal").c_str());
    // MemoBytes() fills this with the block number of each memo, and block() below turns them into
    // the text that the MEMO field of a record holds.
    std::vector<int> blocks;
    // OEM: \x84 ä, \x94 ö, \x86 å.
    WriteBytes(folder.File("BilAtgE.DBT"), MemoBytes({{"A\tB\tC"}, {"Bara kontroll"}, {"R\x84kna\tP\x94rm"}}, blocks));
    Table schedule;
    schedule.fields = {{"NR", 'N', 6},       {"KOD", 'N', 6},      {"RADNR", 'N', 6}, {"USER", 'C', 10},
                       {"KLAR", 'C', 1},     {"DATUM", 'D', 8},    {"SIGNATUR", 'C', 10}, {"MEMO", 'M', 10}};
    const auto block = [&](int i) { return std::to_string(blocks[static_cast<size_t>(i)]); };
    // The records are stored in the order 12, 4, 7 and are expected as 4, 7, 12, so the first one
    // here is found at index 2. The memo is split at its tabs into check, reference and comment:
    // "A\tB\tC" gives A, B and C.
    schedule.records = {
        {{"12", "501", "3", "Gr\x86", "1", "20131231", "\x99K", block(0)}},
        {{"4", "501", "", "", "0", "", "", block(1)}},
        {{"7", "502", "", "", "T", "", "", block(2)}},
    };
    WriteTable(folder.File("BilAtgE.DBF"), schedule);
    // The general table in capitals, as a copied folder has it; no memo: the template's text.
    Table general;
    general.fields = {{"NR", 'N', 6}, {"KLAR", 'C', 1}};
    // Three records count. The fourth has no number and ends the reading, so number 9 after it
    // must not turn up.
    general.records = {{{"60", "0"}}, {{"2", "1"}}, {{"1", "0"}}, {{"", ""}}, {{"9", ""}}};
    WriteTable(folder.File("RRKOMME.DBF"), general);
    // Cleared here so that the modified mark checked further down can only come from loading the
    // tables.
    GetBokfData().SetModified(false);

    GetOpenClosingHost().LoadOldActionTables(folder.Path().c_str());

    const CBilageAtgardHanterare& list = GetScheduleActions();
    ASSERT_EQ(list.GetCount(), 3);
    // Ordered by number.
    EXPECT_EQ(list.GetPost(0)->Nr.GetValue(), 4);
    EXPECT_EQ(list.GetPost(0)->Kontroll, "Bara kontroll");
    // A memo without tabs is all check, and the parts that are missing become empty.
    EXPECT_EQ(list.GetPost(0)->Hanvisning, "");
    const CAtgardPost& first = *list.GetPost(2);
    EXPECT_EQ(first.Nr.GetValue(), 12);
    EXPECT_EQ(first.Kontroll, "A");
    EXPECT_EQ(first.Hanvisning, "B");
    EXPECT_EQ(first.Kommentar, "C");
    EXPECT_EQ(first.Kod.GetValue(), 501);
    EXPECT_EQ(first.RadNr.GetValue(), 3);
    EXPECT_EQ(first.User, "Grå");
    // The byte \x99 is Ö in the same OEM character set, so character fields are converted as well
    // as the memo.
    EXPECT_EQ(first.Signatur, "ÖK");
    EXPECT_EQ(first.Klar.GetValue(), 1);
    EXPECT_EQ(first.Datum.FormatDate(2, '-'), "2013-12-31");
    EXPECT_EQ(list.GetPost(1)->Kontroll, "Räkna");
    EXPECT_EQ(list.GetPost(1)->Hanvisning, "Pörm");
    EXPECT_EQ(list.GetPost(1)->Klar.GetValue(), 0) << "only \"1\" is done";

    // Reading stops at the first record without a number; an empty memo takes the template.
    const CStandardAtgardHanterare& gen = GetGeneralActions();
    // The posts are expected in the order 1, 2 and 10060, although the table has them as 60, 2, 1.
    ASSERT_EQ(gen.GetCount(), 3);
    // Numbered as an older closing's section: an own action of the old numbering moves up.
    EXPECT_EQ(gen.GetPost(2)->Nr.GetValue(), 10060);
    EXPECT_EQ(gen.GetPost(2)->SortOrder.GetValue(), 10600);
    EXPECT_EQ(gen.GetPost(0)->Nr.GetValue(), 1);
    EXPECT_EQ(gen.GetPost(0)->Kontroll, "Kontrollera uppdragsavtalet.");
    EXPECT_EQ(gen.GetPost(1)->Kontroll, "Avstäm bankkontot mot kontoutdraget\r\npå balansdagen.");
    EXPECT_EQ(gen.GetPost(1)->Klar.GetValue(), 1);
    EXPECT_TRUE(GetBokfData().IsModified());

    // A folder without tables leaves the lists empty and the closing unchanged.
    TempFolder empty;
    // The first load left the closing marked as modified, so the mark is cleared again. The lists
    // still hold the posts of that load, and the counts of 0 below show that loading replaces them
    // even when there is nothing to read.
    GetBokfData().SetModified(false);
    GetOpenClosingHost().LoadOldActionTables(empty.Path().c_str());
    EXPECT_EQ(GetScheduleActions().GetCount(), 0);
    EXPECT_EQ(GetGeneralActions().GetCount(), 0);
    EXPECT_FALSE(GetBokfData().IsModified());
}

// The roll opens every post of the three lists; lists read from a closing of format 130 or
// lower also take the template's current texts for their standard actions.
TEST_F(ActionStorage, RollForwardOpensEveryPostAndRefreshesTextsOfOlderClosings)
{
    struct Case
    {
        const char* name;
        int readVersion; // 0: a closing that was not read
        const char* standardText;
    };
    // The cases for 130 and 131 stand on each side of the limit: 130 still takes the template's
    // text, 131 keeps the stored one. A closing that was not read behaves like a new one.
    const Case cases[] = {
        {"a new closing", 0, "Gammal text"},
        {"read in format 131", 131, "Gammal text"},
        {"read in format 130", 130, "Avstäm bankkontot mot kontoutdraget\r\npå balansdagen."},
        {"read from the old tables", 82, "Avstäm bankkontot mot kontoutdraget\r\npå balansdagen."},
    };
    // Loaded once for all the cases, so the template has to survive both ResetClosingSections()
    // and Clear() in the loop.
    GetGeneralActions().LoadTemplateFile(FixturePath("general.mal").c_str());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this reset the format version read in the case before could decide the result of
        // the next one.
        ResetClosingSections();
        // Sections are read from version 83; lower versions come from the dBase tables. No tables
        // were written to the folder, so that path adds no posts and only marks where the lists
        // came from.
        if (c.readVersion >= 83)
        {
            CPReadFile file;
            Roundtrip([](CPCacheFile& out) { out.WriteInt(0); }, file, c.readVersion);
            // An empty section is enough, as only its version matters here. The schedule section
            // is the one read, yet the text checked below belongs to the general list, so the
            // version noted there applies across the lists.
            ASSERT_TRUE(GetClosingSection(SECTION_SCHEDULE_ACTIONS)->ReadSection(file, c.readVersion));
        }
        else if (c.readVersion > 0)
            GetOpenClosingHost().LoadOldActionTables(folder.Path().c_str());
        // Number 2 is a standard action of the template, given an outdated text. It starts as done
        // and not from the previous year, so the roll has to change both marks to pass.
        auto done = FullPost(2, 0);
        done->Kontroll = "Gammal text";
        done->Kommentar = "X";
        done->Hanvisning = "Y";
        done->FromPrevYear.SetValue(0);
        GetGeneralActions().AddPost(std::move(done));
        // Number 10001 is not in the template, which makes it a user's action.
        GetGeneralActions().AddPost(Post(10001, 10100, "Egen"));
        GetScheduleActions().AddPost(FullPost(3, 501));
        GetAnnualReportActions().AddPost(FullPost(1, 0));

        RollForwardActionLists();
        // The casts give the three list classes one type, which the braced list needs. Index 0 is
        // the fully filled post in each of them.
        for (const CAtgardListBase* list : {static_cast<CAtgardListBase*>(&GetGeneralActions()),
                                            static_cast<CAtgardListBase*>(&GetScheduleActions()),
                                            static_cast<CAtgardListBase*>(&GetAnnualReportActions())})
        {
            const CAtgardPost& post = *list->GetPost(0);
            EXPECT_EQ(post.Klar.GetValue(), 0);
            EXPECT_FALSE(post.Datum.IsSet());
            EXPECT_EQ(post.Signatur, "");
            EXPECT_EQ(post.Kommentar, "");
            EXPECT_EQ(post.Hanvisning, "");
            EXPECT_EQ(post.FromPrevYear.GetValue(), 1);
        }
        const CAtgardPost& standard = *GetGeneralActions().GetPost(0);
        // This year's comment and reference move to the previous year's fields, so X replaces the
        // older "Fjolårets" and Y replaces "Pärm 2".
        EXPECT_EQ(standard.KommentarFgAr, "X");
        EXPECT_EQ(standard.HanvisningFgAr, "Y");
        EXPECT_EQ(standard.Kontroll, c.standardText);
        EXPECT_EQ(GetGeneralActions().GetPost(1)->Kontroll, "Egen") << "a user action keeps its own text";
        Clear();
    }
}
