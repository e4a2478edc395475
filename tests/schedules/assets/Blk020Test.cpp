/*
 * Checks a schedule that works out a residual value both by a main rule and by a supplementary
 * five-year grid, and keeps one of the two. Tests type into fields of a new schedule, which
 * recomputes as it goes, and compare its members as text, where a number without a value reads
 * "empty". Others feed it an import report, write and read its bytes, clear it for a new year or
 * compare its fields with the layout. The fiscal year in force sets the percentages, so a test
 * that needs another year sets it first.
 */
#include "AssetTestSupport.h"

#include "../framework/LayoutPicture.h"

#include "data/ClosingFileValues.h"
#include "schedules/assets/Blk020.h"
#include "schedules/framework/MemoryFile.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

class Blk020Test : public AssetTest
{
protected:
    CBlk020* Create020() { return CreateNew<CBlk020>(33, "020", "Inventarier"); }
    static std::vector<std::string> Percents(CBlk020& s)
    {
        std::vector<std::string> out;
        for (const CNum2& p : s.percent)
            out.push_back(V(p));
        return out;
    }
    // Index 0 is the year's own acquisitions; higher indexes are older years.
    template <class Array>
    static std::vector<std::string> All(const Array& fields)
    {
        std::vector<std::string> out;
        for (const auto& f : fields)
            out.push_back(V(f));
        return out;
    }
    // The first example: the main-rule inputs and the grid's remaining values.
    CBlk020* Example(const char* compensation = "10000")
    {
        CBlk020* s = Create020();
        // Grid ids step by 50 for each older year. The newest row is not typed, because the
        // schedule fills remaining[0] from the acquisitions in 1020.
        for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
                 {1015, "100000"}, {1020, "50000"}, {1025, compensation}, {1110, "60000"}, {1160, "30000"},
                 {1210, "20000"}, {1260, "10000"}})
            Type(*s, id, text);
        return s;
    }
    // GetSruValues fills codes and amounts in parallel and sets count to the used part. The caller
    // provides the amounts, here room for 20. A code whose amount is unset is still listed.
    static std::vector<std::string> Sru(CBlk020& s)
    {
        int count = 0;
        std::vector<CString> codes;
        CNum6 amounts[20];
        s.GetSruValues(count, codes, amounts);
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(std::string(codes[static_cast<size_t>(i)]) + "=" + V(amounts[i]));
        return out;
    }
};

// Main rule: 100000 + 50000 - 10000 = 140000, and 70 % of it is 98000. Grid: 40000 + 36000 + 12000
// + 4000 + 0 = 92000, where for example 60000 at 60 % gives 36000. The grid is lower, so 1320
// becomes "2".
TEST_F(Blk020Test, TheLowerOfTheTwoRulesIsKept)
{
    CBlk020* s = Example();
    EXPECT_EQ(V(s->mainPercent), "70.00");
    EXPECT_EQ(Percents(*s), (std::vector<std::string>{"80.00", "60.00", "40.00", "20.00", "0.00"}));
    EXPECT_EQ(V(s->remaining[0]), "50000");
    EXPECT_EQ(V(s->residualAmount), "140000");
    EXPECT_EQ(V(s->mainValue), "98000");
    EXPECT_EQ(All(s->basis), (std::vector<std::string>{"50000", "60000", "30000", "20000", "10000"}));
    EXPECT_EQ(All(s->lowest), (std::vector<std::string>{"40000", "36000", "12000", "4000", "0"}));
    EXPECT_EQ(V(s->supplementaryValue), "92000");
    EXPECT_EQ(F(*s, 1320), "2");
    EXPECT_EQ(V(s->chosenValue), "92000");
    // Under this rule 759 stays empty although a compensation of 10000 was typed, and the oldest
    // grid year has no code.
    EXPECT_EQ(Sru(*s), (std::vector<std::string>{"758=50000.000000", "759=empty", "760=empty", "762=60000.000000",
                                                 "748=30000.000000", "749=20000.000000"}));
    for (int id : {1100, 1150, 1052})
        EXPECT_EQ(State(*s, id), 1) << id;

    CNum2 amount;
    s->ProvideLinkedAmount(58, 5040, amount);
    EXPECT_EQ(V(amount), "92000.00");
    // amount still holds 92000.00 from the call before, so "empty" shows that it is cleared.
    s->ProvideLinkedAmount(29, 5040, amount);
    EXPECT_EQ(V(amount), "empty");
    Type(*s, 1005, "N");
    s->ProvideLinkedAmount(58, 5040, amount);
    EXPECT_EQ(V(amount), "empty");
}

// A compensation of 40000 leaves 110000, and 70 % of that is 77000, below the grid's 92000. Now
// 759 is filled and the codes of the older grid years are empty.
TEST_F(Blk020Test, TheMainRuleWhenItIsLower)
{
    CBlk020* s = Example("40000");
    EXPECT_EQ(V(s->mainValue), "77000");
    EXPECT_EQ(F(*s, 1320), "1");
    EXPECT_EQ(V(s->chosenValue), "77000");
    EXPECT_EQ(Sru(*s), (std::vector<std::string>{"758=50000.000000", "759=40000.000000", "760=empty", "762=empty",
                                                 "748=empty", "749=empty"}));
    // A grant counts by its size whatever its sign.
    Type(*s, 1110, "100000");
    // Subtracting the signed number would give 130000 instead of 70000.
    Type(*s, 1120, "-30000");
    EXPECT_EQ(V(s->basis[1]), "70000");
}

// The yearly reductions shrink to 243 of 365 days: 30 × 243 / 365 = 19.97 leaves 80.03, and 20 ×
// 243 / 365 = 13.32 leaves 86.68. Each older row is still a full 20 lower.
TEST_F(Blk020Test, AShortYearScalesThePercentsAndStoresTheHiddenCopies)
{
    SetFiscalYear(CPDate(2013, 1, 1), CPDate(2013, 8, 31));
    CBlk020* s = Create020();
    EXPECT_EQ(V(s->mainPercent), "80.03");
    EXPECT_EQ(Percents(*s), (std::vector<std::string>{"86.68", "66.68", "46.68", "26.68", "6.68"}));
    CMemoryFile file;
    ASSERT_TRUE(s->WriteData(file));
    const std::vector<uint8_t> bytes = file.Bytes();
    std::vector<uint8_t> tail;
    // The four percentages after the first end the record, each as a length byte, a zero, the
    // characters and a closing zero.
    for (const char* text : {"66.68", "46.68", "26.68", "6.68"}) {
        tail.push_back(static_cast<uint8_t>(std::strlen(text)));
        tail.push_back(0);
        tail.insert(tail.end(), text, text + std::strlen(text));
        tail.push_back(0);
    }
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

    // Reading under a full year shows that the copies come from the record; computed anew they
    // would be 60, 40, 20 and 0.
    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    CBlk020 copy;
    CMemoryFile in(bytes);
    ASSERT_TRUE(copy.ReadData(in));
    EXPECT_EQ(All(copy.GetHiddenPercents()), (std::vector<std::string>{"66.68", "46.68", "26.68", "6.68"}));
    // A record cut inside the copies does not read.
    CBlk020 cut;
    // The last copy, "6.68", takes seven bytes, so dropping three cuts it after "6.".
    CMemoryFile shorter(std::vector<uint8_t>(bytes.begin(), bytes.end() - 3));
    EXPECT_FALSE(cut.ReadData(shorter));
}

// A tax-depreciation report of the register as the import passes it.
CImportTaxReport Report()
{
    CImportTaxReport r(0);
    r.m_present = r.m_create = true;
    // Disposals are negative here, while the schedule shows them as a positive compensation. The
    // sums agree: 100000 + 50000 - 40000 = 110000, and 70 % of it is 77000.
    const std::pair<int, const char*> texts[] = {
        {CImportTaxReport::REPORT_NAME, "Inventarier"}, {CImportTaxReport::LOWEST_RULE, "HUVUDREGEL"},
        {CImportTaxReport::LOWEST_VALUE, "77000"},      {CImportTaxReport::OPENING_RESIDUAL, "100000"},
        {CImportTaxReport::ACQUISITIONS, "50000"},      {CImportTaxReport::DISPOSALS, "-40000"},
        {CImportTaxReport::ADJUSTMENT, "0"},            {CImportTaxReport::SUM_ASSETS, "110000"},
        {CImportTaxReport::PERCENT, "70"},              {CImportTaxReport::RESIDUAL, "77000"},
        {CImportTaxReport::SUMMED_RESIDUAL, "92000"}};
    for (const auto& [which, text] : texts)
        r.m_texts[static_cast<size_t>(which)] = text;
    const char* const years[5][5] = {{"50000", "0", "50000", "80", "40000"}, {"60000", "0", "60000", "60", "36000"},
                                     {"30000", "0", "30000", "40", "12000"}, {"20000", "0", "20000", "20", "4000"},
                                     {"10000", "0", "10000", "0", "0"}};
    for (size_t k = 0; k < 5; ++k) {
        r.m_years[k].present = true;
        for (size_t t = 0; t < 5; ++t)
            r.m_years[k].texts[t] = years[k][t];
    }
    return r;
}

TEST_F(Blk020Test, ImportOfATaxDepreciationReport)
{
    CBlk020* s = Create020();
    s->SetImported(true);
    s->ImportRecord(Report());
    EXPECT_EQ(F(*s, 40), "Inventarier");
    EXPECT_EQ(V(s->compensation), "40000");
    EXPECT_EQ(V(s->residualAmount), "110000");
    EXPECT_EQ(V(s->mainValue), "77000");
    EXPECT_EQ(V(s->supplementaryValue), "92000");
    EXPECT_EQ(F(*s, 1320), "1");
    EXPECT_EQ(V(s->chosenValue), "77000");
    EXPECT_EQ(All(s->basis), (std::vector<std::string>{"50000", "60000", "30000", "20000", "10000"}));
    EXPECT_EQ(All(s->lowest), (std::vector<std::string>{"40000", "36000", "12000", "4000", "0"}));
    // These fields hold the report's values now; in a typed schedule 1052 and 1100 are computed
    // and have state 1.
    for (int id : {1052, 1100, 1300})
        EXPECT_EQ(State(*s, id), 0) << id;
    EXPECT_EQ(State(*s, 16010), 0);
    EXPECT_EQ(F(*s, 16010), "Bilagan är uppdaterad från Tovra Dorrin");
    // The answer has to be queued before CanModify asks. Button 2 declines, so the schedule stays
    // imported.
    boxes.QueueButton(2);
    EXPECT_FALSE(s->CanModify(1020, 0));
    EXPECT_TRUE(s->IsImported());

    CBlk020* refused = Create020();
    CImportTaxReport damaged = Report();
    // The second character is the letter O, not a zero. One unreadable text rejects the whole
    // report, so even the opening residual stays empty.
    damaged.m_texts[CImportTaxReport::PERCENT] = "7O";
    refused->SetImported(true);
    refused->ImportRecord(damaged);
    EXPECT_EQ(std::string(boxes.LastText()),
              "Filen från Tovra Dorrin innehåller ett felaktigt värde i rapporten Inventarier (PROCENT: '7O'). Inget "
              "har importerats till bilagan.");
    EXPECT_EQ(V(refused->openingResidual), "empty");
    EXPECT_EQ(V(refused->mainPercent), "70.00");
}

// Each remaining amount moves to the next older row, the oldest 10000 drops out and the newest row
// becomes empty. The percentages stay with their rows, so 50000 now counts at 60 %: 30000 + 24000
// + 6000 = 60000.
TEST_F(Blk020Test, ClearingMovesTheGridOneYearBack)
{
    CBlk020* s = Example();
    s->ClearAll();
    for (const CNum* n : std::initializer_list<const CNum*>{&s->openingResidual, &s->acquisitions, &s->compensation,
                                                            &s->grantsUsed})
        EXPECT_EQ(V(*n), "empty");
    // The sums of the main rule are computed again, from empty inputs.
    EXPECT_EQ(V(s->residualAmount), "0");
    EXPECT_EQ(V(s->mainValue), "0");
    EXPECT_EQ(All(s->remaining), (std::vector<std::string>{"empty", "50000", "60000", "30000", "20000"}));
    EXPECT_EQ(All(s->basis), (std::vector<std::string>{"empty", "50000", "60000", "30000", "20000"}));
    EXPECT_EQ(Percents(*s), (std::vector<std::string>{"80.00", "60.00", "40.00", "20.00", "0.00"}));
    EXPECT_EQ(All(s->lowest), (std::vector<std::string>{"0", "30000", "24000", "6000", "0"}));
    EXPECT_EQ(V(s->supplementaryValue), "60000");
    // The main value 0 comes from empty inputs and is not chosen, although it is lower than 60000.
    EXPECT_EQ(F(*s, 1320), "2");
    EXPECT_EQ(V(s->chosenValue), "60000");
}

// Compares both ways, so a field added without a cell, or a cell without a field, fails with its
// id.
TEST_F(Blk020Test, LayoutHasOneCellPerShownField)
{
    CBlk020* s = Example();
    const std::map<int, int> cells = ValueCellCounts(*s);
    ASSERT_FALSE(cells.empty());
    const std::vector<int> keys = s->GetFieldMap().Keys();
    const std::set<int> registered(keys.begin(), keys.end());
    const std::set<int> hidden = {2000, 1005, 1010};
    for (const auto& [id, count] : cells) {
        EXPECT_EQ(count, 1) << id;
        EXPECT_TRUE(registered.count(id)) << "cell " << id << " has no field";
        EXPECT_FALSE(hidden.count(id)) << id;
    }
    for (int id : registered) {
        if (!hidden.count(id)) {
            EXPECT_EQ(cells.count(id), 1u) << "field " << id << " has no cell";
        }
    }
    DrawLayoutPage(*s, 0, "schedule-020-page.png");
}

} // namespace
