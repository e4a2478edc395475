#include "VatTestSupport.h"

#include "schedules/vat/Blk111.h"

namespace {

class Blk111Test : public VatTest
{
protected:
    CBlk111* NewSchedule()
    {
        auto* s = CreateInTree<CBlk111>(TYPE_VAT_TURNOVER, "Omsättning enligt momsdeklaration");
        if (s) {
            s->SetDocument(&document);
            s->InitNew();
        }
        return s;
    }
    static std::vector<std::string> Captions(CBlk111& s, int page)
    {
        std::vector<std::string> out;
        for (const CBlkString& caption : s.Page(page)->captions)
            out.push_back(std::string(caption));
        return out;
    }
};

TEST_F(Blk111Test, EighteenMonthsGiveThreePagesWithTheSummaCarried)
{
    SetFiscalYear(CPDate(2012, 7, 1), CPDate(2013, 12, 31));
    CBlk111* s = NewSchedule();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 3);
    using Strings = std::vector<std::string>;
    EXPECT_EQ(Captions(*s, 0), (Strings{"2012 Jul", " Aug", " Sep", " Okt", " Nov", " Dec"}));
    EXPECT_EQ(Captions(*s, 1)[0], "2013 Jan");
    EXPECT_EQ(Captions(*s, 2), (Strings{" Jul", " Aug", " Sep", " Okt", " Nov", " Dec"}));
    Type(*s, 1110, "100000");
    Type(*s, 1120, "50000");
    Type(*s, kPageIdStep + 1110, "30000");
    EXPECT_EQ(V(*s, 1170), "150 000");
    EXPECT_EQ(V(*s, kPageIdStep + 1170), "180 000");
    EXPECT_EQ(V(*s, 2 * kPageIdStep + 1170), "180 000");
    // The date rows' "Summa" is never computed: empty on the first page, 0 after it.
    EXPECT_EQ(V(*s, 1640), "");
    EXPECT_EQ(V(*s, kPageIdStep + 1640), "0");
    // Shortening the year to twelve months drops the third page.
    SetFiscalYear(CPDate(2012, 7, 1), CPDate(2013, 6, 30));
    s->InitFromClosingData();
    EXPECT_EQ(s->GetPageCount(), 2);
}

TEST_F(Blk111Test, ThePageCalculation)
{
    CBlk111* s = NewSchedule();
    ASSERT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(std::string(s->Page(0)->captions[0]), "2012 Jan");
    EXPECT_EQ(std::string(s->Page(1)->captions[0]), " Jul");
    struct Input
    {
        int id;
        const char* text;
    } inputs[] = {
        // Column 1: output VAT 25 % on sales and 12 % on purchases, input VAT, payment.
        {1830, "25000"}, {1870, "1200"}, {1890, "8000"}, {1930, "-18000"},
        // Sales, EU goods sales, exports and exempt sales against the booked turnover.
        {1120, "100000"}, {1800, "20000"}, {1810, "5000"}, {1820, "1000"}, {2390, "120000"},
        // EU acquisitions against the booked ones, EU sales against the sales list.
        {1770, "7000"}, {2410, "6500"}, {2430, "19000"},
    };
    for (const Input& in : inputs)
        Type(*s, in.id, in.text);
    struct Expected
    {
        int id;
        const char* text;
    } expected[] = {{1900, "18 200"}, {1940, "200"}, {2400, "6 000"}, {2420, "500"}, {2440, "1 000"},
                    {1630, "18 200"}, {1660, "-18 000"}, {1180, "0"}};
    for (const Expected& e : expected)
        EXPECT_EQ(V(*s, e.id), e.text) << e.id;
}

} // namespace
