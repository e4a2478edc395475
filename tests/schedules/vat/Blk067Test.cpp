/*
 * Tests the VAT notes schedule: its captions, its column arithmetic, the conversion of older files
 * and the order of its input fields. NewSchedule builds the pages from the fiscal year, so a test
 * that needs another year sets it first. Field ids combine page, column and row: 1160 starts the
 * first column, 1260 the second, and page two adds 100000. The loading test also changes the
 * shared read level and schedule host and has to put both back.
 */
#include "VatTestSupport.h"

#include "schedules/framework/FieldMap.h"
#include "schedules/framework/layout/LayoutTypes.h"
#include "schedules/vat/Blk067.h"

namespace {

using Strings = std::vector<std::string>;

// Answers that the closing being read is the basis of a new one, the case in which the rows of an
// old file are left where they are.
class CNewClosingHost : public CRecordingScheduleHost
{
public:
    bool IsReadingBasisOfNewClosing() override { return true; }
};

class Blk067Test : public VatTest
{
protected:
    CBlk067* NewSchedule()
    {
        auto* s = CreateInTree<CBlk067>(TYPE_VAT_NOTES, "Momsredovisning");
        if (s) {
            s->SetDocument(&document);
            s->InitNew();
            s->Calculate(0, 0);
        }
        return s;
    }
    static Strings Captions(CBlk067& s, int page)
    {
        Strings out;
        for (const CBlkString& caption : s.Page(page)->captions)
            out.push_back(std::string(caption));
        return out;
    }
};

TEST_F(Blk067Test, CaptionsFollowTheFiscalYearsFirstMonth)
{
    // A year starting in May puts May to October on page one and runs page two over the turn of
    // the year to April.
    SetFiscalYear(CPDate(2012, 5, 1), CPDate(2013, 4, 30));
    CBlk067* s = NewSchedule();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(Captions(*s, 0), (Strings{"Maj", "Jun", "Jul", "Aug", "Sep", "Okt"}));
    EXPECT_EQ(Captions(*s, 1), (Strings{"Nov", "Dec", "Jan", "Feb", "Mar", "Apr"}));
    // The trailing spaces are part of the labels. The printed number does not follow from the
    // index: index 5 holds number 6, but index 12 holds number 12.
    EXPECT_EQ(std::string(s->Page(0)->returnLabels[5]), "6. Avdragsgill ingående moms (-)  ");
    EXPECT_EQ(std::string(s->Page(0)->returnLabels[12]), "12. Värde av varuförvärv från EU ");
    EXPECT_EQ(std::string(s->Page(1)->reconciliationLabels[6]), "Diff varuförv. fr. EU: redovisad - bokförd");
}

TEST_F(Blk067Test, TheColumnsTotalsAndDifferences)
{
    CBlk067* s = NewSchedule();
    // A column with nothing typed has a tax of 0, not an empty one.
    EXPECT_EQ(V(*s, 1166), "0");
    struct Input
    {
        int id;
        const char* text;
    } inputs[] = {{1160, "10000"}, {1161, "2000"}, {1162, "500"}, {1165, "3000"}, {2050, "-9000"}, {1171, "4000"},
                  {2740, "3500"}, {1168, "40000"}, {1169, "1000"}, {2743, "44000"}};
    for (const Input& in : inputs)
        Type(*s, in.id, in.text);
    // 1166 is 10 000 + 2 000 + 500 less the 3 000 in 1165, and 2051 adds the payment of -9 000 to
    // it. 2741 is 4 000 - 3 500, and 2744 is 40 000 + 1 000 + 4 000 - 44 000.
    EXPECT_EQ(V(*s, 1166), "9 500");
    EXPECT_EQ(V(*s, 2051), "500");
    EXPECT_EQ(V(*s, 2741), "500");
    EXPECT_EQ(V(*s, 2744), "1 000");
    // Column 1's payment block is 2020/2021.
    Type(*s, 1260, "700");
    Type(*s, 2020, "-700");
    EXPECT_EQ(V(*s, 2021), "0");
    // The computed fields are locked on both pages; 101166 and 102021 are 1166 and 2021 on page
    // two.
    for (int id : {1166, 1167, 2051, 2741, 2742, 2744, 2746, 101166, 102021})
        EXPECT_EQ(s->FindFieldEntry(id)->flags, FIELD_READONLY) << id;
    EXPECT_EQ(s->FindFieldEntry(1165)->flags, FIELD_EDITABLE);
    EXPECT_FALSE(s->CanAddPage());
}

TEST_F(Blk067Test, OldFilesGainTheRowOfServicesFromAbroad)
{
    CBlk067* s = NewSchedule();
    Type(*s, 1164, "1000");
    Type(*s, 1172, "77");
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    for (bool newClosing : {false, true}) {
        // Tree and collection are both emptied, so that instance 0 below is the schedule read from
        // the bytes and not the one that was saved.
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        CNewClosingHost newClosingHost;
        if (newClosing)
            SetScheduleHost(&newClosingHost);
        ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), bytes));
        auto* read = dynamic_cast<CBlk067*>(GetScheduleCollection().GetBlockInstance(TYPE_VAT_NOTES, 0));
        ASSERT_NE(read, nullptr);
        // What the closing reader does once every schedule of a level-57 file is read.
        SetCurrentReadLevel(57);
        read->OnLoaded();
        SetCurrentReadLevel(-1);
        // The usual host goes back in while newClosingHost still exists, as that object ends with
        // this pass of the loop.
        SetScheduleHost(&host);
        if (newClosing) {
            EXPECT_EQ(V(*read, 1164), "1 000");
            EXPECT_EQ(V(*read, 1165), "");
        } else {
            // The new row opens at 1164, so the 1 000 moves down to 1165, where it is deducted and
            // makes 1166 negative. The 77 stood on the last row and has no row to move to, so it
            // is dropped.
            EXPECT_EQ(V(*read, 1164), "");
            EXPECT_EQ(V(*read, 1165), "1 000");
            EXPECT_EQ(V(*read, 1172), "");
            EXPECT_EQ(V(*read, 1166), "-1 000");
        }
    }
}

TEST_F(Blk067Test, TheInputRunsDownEachColumn)
{
    CBlk067* s = NewSchedule();
    RawLayout raw;
    // text1 is the offset of the cell's text in raw.texts, where the texts lie one after another,
    // each with its closing zero.
    auto cell = [&raw](int kind, int id, const char* text) {
        RawLayoutCell c;
        c.kind = kind;
        c.controlId = id;
        c.text1 = static_cast<int>(raw.texts.size());
        raw.texts.insert(raw.texts.end(), text, text + std::strlen(text) + 1);
        raw.cells.push_back(c);
    };
    cell(0, 0, "Redovisningsperioder");
    // The cells are laid out across, a label and then six columns for each row, which is the order
    // AdjustLayout has to turn into one column at a time.
    for (int r = 0; r < 13; ++r) {
        cell(1, 1060 + r, "");
        for (int c = 0; c < 6; ++c)
            cell(1, k067ReturnBases[c] + r, "");
    }
    cell(0, 0, "Betalt - datum");
    for (int c = 0; c < 6; ++c)
        cell(1, 1760 + 10 * c, "");
    cell(0, 0, "Anteckningar");
    cell(1, 2600, "");
    cell(5, 0, "");
    const size_t count = raw.cells.size();
    s->AdjustLayout(&raw);
    // The cells may change places, but none may be lost or added.
    ASSERT_EQ(raw.cells.size(), count);
    std::vector<int> ids;
    for (const RawLayoutCell& c : raw.cells)
        if (c.kind == 1)
            ids.push_back(c.controlId);
    // The labels, then column 0 down to its payment date, then column 1.
    const std::vector<int> expected = {1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071, 1072,
                                       1160, 1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168, 1169, 1170, 1171, 1172,
                                       1760, 1260};
    // Without enough ids the range below would run past the end of the vector.
    ASSERT_GE(ids.size(), expected.size());
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(raw.cells.front().kind, 0);
    EXPECT_EQ(raw.cells.back().kind, 5);
    // A layout of the header alone stays as it is.
    RawLayout small;
    small.cells.resize(5);
    s->AdjustLayout(&small);
    EXPECT_EQ(small.cells.size(), 5u);
}

} // namespace
