/*
 * Checks how the asset import sorts assets into groups, which schedule creators it offers for
 * them, and what an import does to the closing after the user's choice. The first tests classify a
 * document and inspect groups and creators directly. The later ones run the whole import, with the
 * check list answered by the scripted class and an earlier imported schedule standing in the
 * collection. There the order matters: classify, choose, check the chosen values, and only then
 * remove the earlier import and create schedules.
 */
#include "AssetImportTestSupport.h"

#include "schedules/assets/Blk017.h"

using namespace assettest;

namespace {

// Its helpers turn groups and creators into plain lists, so that one comparison covers content,
// order and number.
class ImportAnlTest : public AssetImportTest
{
protected:
    // Reads and classifies the document as a direct import; true when it reached the check list.
    bool Classify(CScriptedImport& import, const std::string& yearBody)
    {
        import.m_fromText = true;
        return import.ReadAndClassify(CString(Document(Year(yearBody)).c_str()));
    }
    static std::vector<std::string> Numbers(const CImportAnl& import, int group)
    {
        // Keeps the order of the group, which lets tests check the sorting by acquisition date.
        std::vector<std::string> numbers;
        for (const CImportValues* record : import.GetGroup(group))
            numbers.push_back(std::string(record->Text(IMP_ASSET_NUMBER)));
        return numbers;
    }
    // The groups that hold the asset, by group index.
    static std::vector<int> GroupsOf(const CImportAnl& import, const std::string& number)
    {
        // An asset that stood twice in a group would give that index twice, so the comparison also
        // catches duplicates.
        std::vector<int> groups;
        for (int group = 0; group < IMPGROUP_COUNT; ++group)
            for (const std::string& n : Numbers(import, group))
                if (n == number)
                    groups.push_back(group);
        return groups;
    }
    static std::vector<std::string> Descriptions(const CImportAnl& import)
    {
        std::vector<std::string> texts;
        for (const auto& creator : import.Creators())
            texts.push_back(std::string(creator->Describe()));
        return texts;
    }
};

TEST_F(ImportAnlTest, EachAssetJoinsTheGroupsItsDatesTypeAndCodeCallFor)
{
    const std::string disposed = Attr("AVYTTRINGSDATUM", "2012-10-01");
    struct Case
    {
        const char* what;
        // Groups are chosen independently of each other. Asset 4 is bought and sold within the
        // year, but as not depreciable it skips acquisitions and plan and still joins the
        // disposals and its code's group. Asset 5 was sold the day before the year began, so it is
        // no disposal. Assets 2 and 3 join nothing, in spite of a disposal date and a valid code,
        // because their acquisition date is too late or empty.
        std::string asset;
        std::vector<int> groups;
    } cases[] = {
        {"machine with 022.C", SimpleAsset("1", "2012-03-01", 1220, "Maskiner/inventarier", "022.C"),
         {IMPGROUP_ACQUISITIONS, IMPGROUP_022C, IMPGROUP_022PLAN}},
        {"acquired after the closing date", SimpleAsset("2", "2013-01-05", 1220, "Byggnader", "022.A", disposed), {}},
        {"no acquisition date", SimpleAsset("3", "", 1220, "Byggnader", "022.A", disposed), {}},
        {"not depreciable, disposed", SimpleAsset("4", "2012-02-01", 1220, "Ej avskrivningsbar", "022.A", disposed),
         {IMPGROUP_DISPOSALS, IMPGROUP_022A}},
        {"bought earlier, disposed before the year", SimpleAsset("5", "2010-02-01", 1110, "Fastigheter", "022.F",
                                                                Attr("AVYTTRINGSDATUM", "2011-12-31")),
         {IMPGROUP_022DPLAN, IMPGROUP_022F}},
        {"bought earlier, disposed in the year", SimpleAsset("6", "2010-02-01", 1240, "patent mm", "022.e", disposed),
         {IMPGROUP_DISPOSALS, IMPGROUP_022E, IMPGROUP_022PLAN}},
        {"an unknown type and code", SimpleAsset("7", "2012-02-01", 1240, "Övrigt", "022.X"),
         {IMPGROUP_ACQUISITIONS}},
    };
    // All assets go into one document, so each case also shows that its neighbours do not affect
    // it.
    std::string body;
    for (const Case& c : cases)
        body += c.asset;
    CScriptedImport import;
    ASSERT_TRUE(Classify(import, body));
    // Cases are found by position, so the asset in the first case must have number 1, the next 2
    // and so on. A new case in the middle means renumbering those after it.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GroupsOf(import, std::to_string(i + 1)), cases[i].groups) << cases[i].what;
}

TEST_F(ImportAnlTest, AssetsShareACreatorByTypeAndAccountAndForTaxSchedulesByCode)
{
    CScriptedImport import;
    // Five assets give seven creators. Asset 1 makes the one for 022.A on 1240 and asset 2 the one
    // for 022.B on 1220. Asset 3 adds acquisitions and plan on 1240 and joins asset 1 in its tax
    // schedule. Asset 4 adds acquisitions and plan on 1299, which is not in the chart, and asset
    // 5, with neither type nor account, adds acquisitions on account 0.
    ASSERT_TRUE(Classify(import, SimpleAsset("1", "2012-05-01", 1240, "Ej avskrivningsbar", "022.A")
                                     + SimpleAsset("2", "2012-02-01", 1220, "Ej avskrivningsbar", "022.B")
                                     + SimpleAsset("3", "2012-03-01", 1240, "Maskiner/inventarier", "022.a")
                                     + SimpleAsset("4", "2012-04-01", 1299, "Maskiner/inventarier")
                                     + Asset(Attr("TILLGÅNGSNUMMER", "5") + Attr("ANSKAFFNINGSDATUM", "2012-04-02"))));
    EXPECT_EQ(Descriptions(import),
              (std::vector<std::string>{
                  "'Skattem avskr skogsvägar före tax 84' Konto 1240 'Bilar'",
                  "'Skattem avskr markanl före 900701' Konto 1220 'Inventarier'",
                  "'Årets inköp' Konto 1240 'Bilar'",
                  "'Avskrivningar enligt plan' Konto 1240 'Bilar'",
                  "'Årets inköp' Konto 1299 saknas i kontoplanen",
                  "'Avskrivningar enligt plan' Konto 1299 saknas i kontoplanen",
                  "'Årets inköp' Konto 0 saknas i kontoplanen",
              }));
    const auto& creators = import.Creators();
    EXPECT_EQ(std::string(creators[0]->GetCode()), "022.A");
    EXPECT_EQ(creators[0]->GetTypeIndex(), 35);
    EXPECT_EQ(std::string(creators[3]->GetCode()), "022Plan");
    EXPECT_EQ(creators[3]->GetTypeIndex(), 62);
    // Asset 3 comes first because it was acquired in March and asset 1 in May, although the file
    // lists them the other way round.
    EXPECT_EQ(Numbers(import, IMPGROUP_022A), (std::vector<std::string>{"3", "1"}));
    for (const CImportValues* record : import.GetGroup(IMPGROUP_022A))
        EXPECT_EQ(record->m_creator, creators[0].get()) << "022.a is the code 022.A";
    // Creators start out ticked, including those whose account is not in the chart; leaving one
    // out is up to the check list.
    for (const auto& creator : creators)
        EXPECT_TRUE(creator->m_selected);
}

TEST_F(ImportAnlTest, TheCreatorsKeepTheOrderOfTheirFirstAssetAndTheGroupsFollowTheAcquisitionDates)
{
    CScriptedImport import;
    // The date of d is written without dashes and still sorts as 15 January, ahead of the others.
    ASSERT_TRUE(Classify(import, SimpleAsset("a", "2012-05-01", 1240) + SimpleAsset("b", "2012-02-01", 1220)
                                     + SimpleAsset("c", "2012-05-01", 1220) + SimpleAsset("d", "20120115", 1240)
                                     + SimpleAsset("e", "2012-02-01", 1240)));
    // Equal dates keep the order of the file: b before e on 1 February, and a before c on 1 May.
    EXPECT_EQ(Numbers(import, IMPGROUP_ACQUISITIONS), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    ASSERT_GE(import.Creators().size(), 2u);
    // Asset a, first in the file, makes the first two creators, acquisitions and plan on 1240. The
    // third comes from b on 1220, although b was acquired earlier than a.
    EXPECT_EQ(import.Creators()[0]->GetAccount(), 1240);
    EXPECT_EQ(import.Creators()[1]->GetTypeIndex(), 62);
    EXPECT_EQ(import.Creators()[2]->GetAccount(), 1220);
}

TEST_F(ImportAnlTest, AnImportWithOnlyATotalReportIsNotEmptyAndOffersItUnchecked)
{
    CScriptedImport import;
    import.m_fromText = true;
    import.onChoose = [](CImportAnl& offered) {
        // These checks run inside the call to the check list, the point at which the user would
        // see the offer.
        EXPECT_TRUE(offered.Report(2).m_present);
        EXPECT_FALSE(offered.Report(2).m_create);
        EXPECT_FALSE(offered.IsEmpty());
    };
    import.Import(CString(Document(Year("<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"total\"/>"
                                        "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"Byggnader\"/>"))
                              .c_str()));
    // Also proves that the checks in the callback were run; without this line they could be
    // skipped unnoticed.
    EXPECT_EQ(import.chooseCalls, 1);
    // The report of type Byggnader in the same document does not turn up as the first kind.
    EXPECT_FALSE(import.Report(0).m_present);
    EXPECT_TRUE(boxes.Shown().empty()) << "Cancel ends without a message";
}

TEST_F(ImportAnlTest, NothingToImportIsSaid)
{
    CScriptedImport import;
    boxes.QueueButton(1);
    import.m_fromText = true;
    import.Import(CString(Document(Year(SimpleAsset("1", "2013-02-01", 1220)), "").c_str()));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Det fanns inget att importera."}));
    EXPECT_EQ(import.chooseCalls, 0);
}

// Starts each test with one schedule that looks like the result of an earlier import, so that its
// presence afterwards tells whether the import touched the closing.
class ImportAnlChoiceTest : public ImportAnlTest
{
protected:
    void SetUp() override
    {
        ImportAnlTest::SetUp();
        earlier = CreateNew<CBlk017>(30, "017", "Årets inköp");
        ASSERT_NE(earlier, nullptr);
        // The mark for an imported schedule is what the import goes by when it clears away earlier
        // results.
        earlier->SetImported(true);
    }
    // The scripted import counts creations without making schedules, so a schedule of type 30 can
    // only be the one put there by the test.
    bool EarlierImportKept() { return GetScheduleCollection().GetCount(30) == 1; }

    // Points at a schedule held by the collection and must not be used after an import has removed
    // it.
    CBlk017* earlier = nullptr;
};

TEST_F(ImportAnlChoiceTest, OkRemovesTheEarlierImportMakesTheChosenSchedulesAndSaysSo)
{
    CScriptedImport import;
    import.m_fromText = true;
    import.choose = true;
    // Answers the closing message, the one box a successful import shows.
    boxes.QueueButton(1);
    import.Import(CString(Document(Year(SimpleAsset("1", "2012-03-01", 1220))).c_str()));
    EXPECT_EQ(import.createCalls, 1);
    // Zero, because the earlier schedule is gone and the scripted creation puts nothing in its
    // place.
    EXPECT_EQ(GetScheduleCollection().GetCount(30), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Import från Tovra Dorrin klar"}));
}

TEST_F(ImportAnlChoiceTest, CancelLeavesTheClosingAsItWas)
{
    CScriptedImport import;
    import.m_fromText = true;
    import.Import(CString(Document(Year(SimpleAsset("1", "2012-03-01", 1220))).c_str()));
    // The check list was reached, so it is the answer there, left at its default of false, that
    // keeps the closing unchanged.
    EXPECT_EQ(import.chooseCalls, 1);
    EXPECT_EQ(import.createCalls, 0);
    EXPECT_TRUE(EarlierImportKept());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ImportAnlChoiceTest, AChosenRecordTheSchedulesRefuseKeepsTheEarlierImport)
{
    // The price with a decimal comma sits on asset 3, whose type Övrigt puts it in the
    // acquisitions alone. It shares the creator for 1240 with asset 2, so unticking that one
    // creator leaves the bad value out, while assets 1 and 4 still give something to import.
    const std::string badPrice = SimpleAsset("1", "2012-03-01", 1220) + SimpleAsset("2", "2012-04-01", 1240)
                                 + Asset(Attr("TILLGÅNGSNUMMER", "3") + Attr("AVSKRIVNINGSTYP", "Övrigt")
                                             + Attr("ANSKAFFNINGSDATUM", "2012-04-01")
                                             + Attr("ANSKAFFNINGSPRIS", "12,50"),
                                         Konto("Tillgångskonto", "1240"))
                                 + SimpleAsset("4", "2012-04-01", 1240, "Ej avskrivningsbar", "022.A");
    const std::string badReport = SimpleAsset("1", "2012-03-01", 1220)
                                  + "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"Patent mm\" LÄGSTARESTVÄRDE=\"1,5\"/>";
    struct Case
    {
        const char* what;
        std::string body;
        // Runs as the answer to the check list, after classification and before the values are
        // checked. A null entry leaves all ticks as offered.
        std::function<void(CImportAnl&)> untick;
        std::string refusal; // empty: imported
    } cases[] = {
        {"a bad price in a chosen group", badPrice, nullptr,
         "Filen från Tovra Dorrin innehåller ett felaktigt värde för tillgång 3 (ANSKAFFNINGSPRIS: '12,50'). "
         "Inget har importerats till bilagan."},
        {"a bad price only in an unticked group", badPrice,
         [](CImportAnl& offered) {
             // The bad record belongs to the acquisitions of 1240 alone (its type has no plan).
             for (auto& creator : offered.Creators())
                 if (creator->GetTypeIndex() == 30 && creator->GetAccount() == 1240)
                     creator->m_selected = false;
         },
         ""},
        {"a bad chosen report", badReport, nullptr,
         "Filen från Tovra Dorrin innehåller ett felaktigt värde i rapporten 'Skattemässiga avskrivningar patent' "
         "(LÄGSTARESTVÄRDE: '1,5'). Inget har importerats till bilagan."},
        {"a bad report not chosen", badReport, [](CImportAnl& offered) { offered.Report(1).m_create = false; }, ""},
    };
    for (const Case& c : cases) {
        // An accepted case has removed the earlier schedule, so it is made again for the next one.
        // After a refusal it is still there, and a second would make the count wrong.
        if (GetScheduleCollection().GetCount(30) == 0) {
            earlier = CreateNew<CBlk017>(30, "017", "Årets inköp");
            earlier->SetImported(true);
        }
        const size_t before = boxes.Shown().size();
        CScriptedImport import;
        import.m_fromText = true;
        import.choose = true;
        import.onChoose = c.untick;
        boxes.QueueButton(1);
        import.Import(CString(Document(Year(c.body)).c_str()));
        // Refused or imported, each case ends with exactly one box, which the single queued answer
        // covers.
        ASSERT_EQ(boxes.Shown().size(), before + 1) << c.what;
        if (c.refusal.empty()) {
            EXPECT_EQ(std::string(boxes.LastText()), "Import från Tovra Dorrin klar") << c.what;
            EXPECT_EQ(import.createCalls, 1) << c.what;
            EXPECT_FALSE(EarlierImportKept()) << c.what;
        } else {
            EXPECT_EQ(std::string(boxes.LastText()), c.refusal) << c.what;
            // A refusal comes before anything is removed or created, so one bad chosen value stops
            // the import as a whole, including the records that are in order.
            EXPECT_EQ(import.createCalls, 0) << c.what;
            EXPECT_TRUE(EarlierImportKept()) << c.what;
        }
    }
}

} // namespace
