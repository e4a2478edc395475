/*
 * Checks the two certificates CBlk071 and CBlk076: the value table of the first, the default
 * texts, the optional second signature, clearing, saving and the printed layout. Several tests run
 * the same steps on both through a loop over the types 89 and 98, picking the field ids that
 * differ between them. Multi-line fields are split by Lines, so that clause texts and their
 * numbering can be compared line by line. The schedules live in the shared collection, which
 * TearDown empties before the base fixture goes.
 */
#include "AssetTestSupport.h"

#include "../framework/LayoutPicture.h"

#include "data/BokfData.h"
#include "schedules/assets/Blk071.h"

#include <set>
#include <vector>

namespace {

// The lines of a text joined by CR LF.
std::vector<std::string> Lines(const CString& text)
{
    // Starts with one empty line, so an empty text gives one line and a text ending in CR LF gives
    // an empty last line. "a\r\nb" gives "a" and "b"; a lone CR or LF stays in its line as an
    // ordinary character.
    std::vector<std::string> lines(1);
    const std::string s(text);
    for (size_t i = 0; i < s.size(); ++i) {
        // The length test comes before s[i + 1] is read, so a CR at the very end is kept as text.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            lines.emplace_back();
            ++i;
        } else {
            lines.back() += s[i];
        }
    }
    return lines;
}

const std::string kSignatureLine(40, '_');

class CertificateTest : public AssetTest
{
protected:
    void TearDown() override
    {
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        AssetTest::TearDown();
    }
    CBlk071* Create071() { return CreateNew<CBlk071>(89, "071", "Intyg varulager"); }
    CBlk076* Create076() { return CreateNew<CBlk076>(98, "076", "Intyg inventering"); }
};

TEST_F(CertificateTest, ValuationCertificateSumsItsTable)
{
    CBlk071* s = Create071();
    Type(*s, 1200, "500000");
    // Without any deduction typed, the total is empty and not 0.00.
    EXPECT_EQ(V(s->totalDeduction), "empty");
    Type(*s, 1300, "20000");
    Type(*s, 1201, "100000");
    // Row 0 books 500 000 - 20 000 = 480 000 and row 1, without a deduction, its full 100 000. The
    // totals are 600 000 - 20 000 = 580 000.
    EXPECT_EQ((std::vector<std::string>{V(s->booked[0]), V(s->booked[1]), V(s->totalCounted), V(s->totalDeduction),
                                        V(s->totalBooked)}),
              (std::vector<std::string>{"480000.00", "100000.00", "600000.00", "20000.00", "580000.00"}));
    Type(*s, 1202, "20000");
    Type(*s, 1302, "20000");
    // A row whose deduction equals its counted value, 20 000 - 20 000, shows empty instead of
    // zero, while a deduction on its own gives a negative booked value.
    EXPECT_EQ(V(s->booked[2]), "empty");
    Type(*s, 1303, "5000");
    EXPECT_EQ(V(s->booked[3]), "-5000.00");
    EXPECT_EQ(s->GetTotal(0).Compare(CNum2()), 0);
}

TEST_F(CertificateTest, NewCertificatesHoldTheirDefaults)
{
    CBlk071* s = Create071();
    EXPECT_EQ((std::vector<std::string>{F(*s, 101), F(*s, 102), F(*s, 103), F(*s, 104), F(*s, 105), F(*s, 106),
                                        F(*s, 107), F(*s, 108), F(*s, 109)}),
              (std::vector<std::string>{"Inventerat", "lagervärde", "", "Avdrag för", "verklig", "inkurans", "Bokfört",
                                        "lagervärde", ""}));
    EXPECT_EQ((std::vector<std::string>{F(*s, 1100), F(*s, 1101), F(*s, 1102), F(*s, 1103)}),
              (std::vector<std::string>{"Råvaror och förnödenheter", "Varor under tillverkning",
                                        "Färdiga varor och handelsvaror", ""}));
    const std::vector<std::string> clauses = Lines(s->clauses);
    ASSERT_EQ(clauses.size(), 14u);
    EXPECT_EQ(clauses[0], "att varje varupost upptagits till det lägsta av följande värden:");
    EXPECT_EQ(clauses[3], "att de i lagret ingående varorna ansetts vara de senast anskaffade eller tillverkade "
                          "(\"först-in-först-ut\"),");
    EXPECT_EQ(clauses[13], "anskaffningsvärdet.");
    EXPECT_EQ(Lines(s->numbering),
              (std::vector<std::string>{"1.", "", "", "2.", "", "3.", "", "", "4.", "", "", "", "5."}));
    EXPECT_EQ(std::string(s->firstLine), kSignatureLine);
    EXPECT_EQ(std::string(s->firstName), "/Namn/");
    EXPECT_EQ(std::string(s->secondLine), "");
    EXPECT_EQ(std::string(s->secondName), "");
    // While there is one signature, the fields for the second are empty and locked (state 1).
    EXPECT_EQ(State(*s, 1502), 1);
    EXPECT_EQ(State(*s, 121), 1);

    CBlk076* t = Create076();
    const std::vector<std::string> lines = Lines(t->clauses);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[8], "att hänsyn tagits till ankommande och utgående varor.");
    // The numbers here run from 3 to 7, on every second line; "7." is level with lines[8].
    EXPECT_EQ(Lines(t->numbering), (std::vector<std::string>{"3.", "", "4.", "", "5.", "", "6.", "", "7."}));
    EXPECT_EQ(std::string(t->companyName), std::string(GetBokfData().m_CompanyName));
    EXPECT_EQ(std::string(t->orgNumber), std::string(GetBokfData().GetOrgNumberText()));
    GetBokfData().m_CompanyName = "Annat AB";
    t->Calculate(0, 0);
    // Recalculating must not fetch the company name again, since a certificate keeps the name it
    // was created with.
    EXPECT_NE(std::string(t->companyName), "Annat AB");
    // The copies are stored with the closing and come back as they were, not from the company's
    // name now.
    const std::string company = std::string(t->companyName);
    // The name was copied to a string above because t is not to be used once the collection has
    // been emptied; the reloaded schedule is looked up by type.
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), bytes));
    auto* again = dynamic_cast<CBlk076*>(GetScheduleCollection().GetBlockInstance(98, 0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::string(again->companyName), company);
}

TEST_F(CertificateTest, TwoSignaturesAndClearing)
{
    for (int type : {89, 98}) {
        // The cast gives both branches of the conditional a common type, as the two pointer types
        // do not convert to each other.
        CInventoryCertificate* s = type == 89 ? static_cast<CInventoryCertificate*>(Create071()) : Create076();
        const int line = type == 89 ? 1502 : 180;
        const int name = type == 89 ? 121 : 200;
        Type(*s, 1500, "J");
        EXPECT_EQ(F(*s, line), kSignatureLine) << type;
        EXPECT_EQ(F(*s, name), "/Namn/") << type;
        EXPECT_EQ(State(*s, line), 0) << type;
        EXPECT_EQ(State(*s, name), 0) << type;
        Type(*s, name, "Eva");
        Type(*s, 1500, "N");
        // Going back to one signature discards the typed name, so choosing two again brings the
        // default "/Namn/" and not "Eva".
        EXPECT_EQ(F(*s, name), "") << type;
        EXPECT_EQ(State(*s, name), 1) << type;
        Type(*s, 1500, "J");
        EXPECT_EQ(F(*s, name), "/Namn/") << type;

        Type(*s, 2000, "ändrad");
        Type(*s, 2010, "x");
        s->ClearAll();
        // The edited clauses and numbering return to their default texts, told here by their line
        // counts, while the name fields end up empty and do not get "/Namn/" back.
        EXPECT_EQ(Lines(s->clauses).size(), type == 89 ? 14u : 9u) << type;
        EXPECT_EQ(Lines(s->numbering).size(), type == 89 ? 13u : 9u) << type;
        EXPECT_EQ(F(*s, type == 89 ? 120 : 190), "") << type;
        EXPECT_EQ(F(*s, name), "") << type;
    }
    CBlk071* s = Create071();
    Type(*s, 119, "Lund");
    Type(*s, 117, "2012-12-31");
    Type(*s, 1200, "10");
    s->ClearAll();
    for (int id : {99, 117, 118, 119, 120, 121, 1200, 114})
        EXPECT_EQ(F(*s, id), "") << id;
    // The row description is a default text and outlasts the clearing that empties the amounts,
    // place and date.
    EXPECT_EQ(F(*s, 1100), "Råvaror och förnödenheter");
}

TEST_F(CertificateTest, LayoutsHaveOneCellPerShownField)
{
    for (int type : {89, 98}) {
        CBlkData2* s = type == 89 ? static_cast<CBlkData2*>(Create071()) : Create076();
        // The sets name the fields that are exempt from having a cell; they differ between the two
        // certificates.
        ExpectOneCellPerShownField(*s, type == 89 ? std::set<int>{2001, 2002, 2003, 2004, HDR_PREPARED_BY,
                                                                  HDR_PREPARED_DATE}
                                                  : std::set<int>{HDR_PREPARED_BY, HDR_PREPARED_DATE,
                                                                  CBlk076::kCompanyNameId, CBlk076::kOrgNumberId});
    }
    CBlk071* s = Create071();
    Type(*s, 1200, "500000");
    Type(*s, 1300, "20000");
    Type(*s, 1201, "100000");
    Type(*s, 1500, "J");
    DrawLayoutPage(*s, 0, "schedule-071-page.png");
    DrawLayoutPage(*Create076(), 0, "schedule-076-page.png");
}

// The clause and numbering cells of both certificates are tall and wide enough for every line
// of their default texts on the printed page, so that nothing is cut.
TEST_F(CertificateTest, TheClauseCellsHoldEveryLineOfTheirTexts)
{
    for (int type : {89, 98}) {
        CBlkData2* s = type == 89 ? static_cast<CBlkData2*>(Create071()) : Create076();
        // 1240 by 1754 pixels at 150 dots per inch is an A4 page.
        auto image = CreateImageDevice(1240, 1754, 150);
        CBlkDescr layout(1);
        ASSERT_GE(layout.Load(s->GetLayoutResourceIds(true), nullptr, 100, nullptr, image.get(), s, true), 0);
        CDC dc;
        dc.Attach(image.get());
        // The mapping mode is set first, because the extents have no effect in the default mode.
        // 1440 logical units then cover 150 pixels, one inch, so text is measured in twips like
        // the cell edges it is compared with.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1440, 1440);
        dc.SetViewportExt(150, 150);
        for (int id : {2000, 2010}) {
            const LayoutCell* cell = layout.FindCell(id);
            ASSERT_NE(cell, nullptr) << type << " " << id;
            // The cell's own font must be selected before measuring, since both the metrics and
            // the text widths come from the selected font.
            dc.SelectObject(layout.GetFont(cell->fontIndex));
            TEXTMETRIC metrics{};
            dc.GetTextMetrics(&metrics);
            // Allows a tenth extra per line, in whole units: a font height of 200 gives 220, so 14
            // lines need a cell 3080 high. The width check keeps 50 units free for margins.
            const int lineHeight = static_cast<int>(metrics.tmHeight) * 11 / 10;
            const std::vector<std::string> lines = Lines(CString(F(*s, id).c_str()));
            EXPECT_GE(cell->bottom - cell->top, static_cast<int>(lines.size()) * lineHeight) << type << " " << id;
            for (const std::string& line : lines)
                EXPECT_LE(dc.GetTextExtent(CString(line.c_str())).cx, cell->right - cell->left - 50)
                    << type << " " << line;
        }
        // The device belongs to image and is only borrowed by dc, so it is handed back before both
        // go out of scope.
        dc.Detach();
        layout.Release();
    }
}

} // namespace
