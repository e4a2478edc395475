// The element Skatt: a tax transfer file as the test writes it turned into XML, and the property
// part from the closing's property schedules.

#include "exports/TaxXml.h"
#include "exports/ExportFolders.h"

#include "ExportTestSupport.h"
#include "schedules/vat/BlkFastighetSamling.h"
#include "schedules/vat/BlkFastighetUB.h"
#include "schedules/vat/VatSchedules.h"
#include "system/XMLWriter.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace {

// The text, wrapped in one root element, parses.
bool ParsesAsXml(std::string text)
{
    // The root is needed because a piece such as the one from WritePropertyTaxBasisXml has two
    // elements side by side, which alone would not be a well-formed document. The encoding is
    // named since the text holds single-byte letters that would not parse as UTF-8.
    text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><R>" + text + "</R>";
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "skatt.xml", "ISO-8859-1", XML_PARSE_NONET);
    const bool ok = doc != nullptr;
    // The result is taken before this call; xmlFreeDoc accepts the null left by a failed parse.
    xmlFreeDoc(doc);
    return ok;
}

class TaxXmlTest : public ExportTest
{
protected:
    // ConvertTaxTransferToXml takes no path, so a test hands over its input by writing this very
    // name in the work folder.
    std::string TransferPath() { return std::string(GetExportWorkFolder()) + "Bokslut inför Tax 2014.xse"; }
};

TEST_F(TaxXmlTest, TheTransferFileBecomesBilagorSruHBlkAndTheEmptyPropertyPart)
{
    // The title is given both quoted and as a bare word. The section after "#SLUT" must leave no
    // trace, since reading ends at that record.
    WriteWholeFile(TransferPath(),
                   "#PROGRAM \"Tovra Ardeno\" 2013.1.0.0\r\n#FORMAT ANSI 1\r\n#TYP ARD2BDR \"x\"\r\n"
                   "#RAR 0 20130101 20131231\r\n\r\n"
                   "#SEKTION BILAGA \"Kund's & Co\" B1\r\n#SRUSALDO 0 71 1200.5\r\n#SLUT SEKTION\r\n"
                   "#SEKTION BILAGA Moms B3\r\n#SRUSALDO 0 48 -40\r\n#SLUT SEKTION\r\n"
                   "#SEKTION SRUHBLK \"SRU/Hblk-kodade uppgifter\"\r\n#SRUSALDO 0 7251 500.00\r\n#SLUT SEKTION\r\n"
                   "#SEKTION RSCHEMA Räkenskapsschema\r\n#SIEFIL \"Bokslut inför Tax 2014.se\"\r\n#SLUT SEKTION\r\n"
                   "#SLUT\r\n#SEKTION BILAGA Efter B9\r\n");
    const std::string xml(ConvertTaxTransferToXml());
    // Neighbouring BILAGA sections share one Bilagor, which the SRUHBLK section closes. Amounts
    // are carried over as text, so 500.00 keeps its decimals, and the apostrophe has to be escaped
    // because the attributes are single-quoted.
    EXPECT_EQ(xml, "<Skatt><Bilagor>"
                   "<Bilaga Text='Kund&#x27;s &amp; Co' BilagaNr='B1'><SruSaldo Ar='0' SruKod='71' Belopp='1200.5'/></Bilaga>"
                   "<Bilaga Text='Moms' BilagaNr='B3'><SruSaldo Ar='0' SruKod='48' Belopp='-40'/></Bilaga>"
                   "</Bilagor><SruHBlk Text='SRU/Hblk-kodade uppgifter'><SruSaldo Ar='0' SruKod='7251' Belopp='500.00'/>"
                   "</SruHBlk><Fastigheter></Fastigheter></Skatt>");
    EXPECT_TRUE(ParsesAsXml(xml));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TaxXmlTest, RschemaRightAfterTheSchedulesClosesBilagorAndAddsNothing)
{
    // With no SRUHBLK section between them, RSCHEMA itself has to end Bilagor, and no SruHBlk
    // element may appear.
    WriteWholeFile(TransferPath(), "#SEKTION BILAGA A B1\r\n#SLUT SEKTION\r\n#SEKTION RSCHEMA R\r\n#SIEFIL x.se\r\n"
                                   "#SLUT SEKTION\r\n#SLUT\r\n");
    EXPECT_EQ(std::string(ConvertTaxTransferToXml()),
              "<Skatt><Bilagor><Bilaga Text='A' BilagaNr='B1'></Bilaga></Bilagor><Fastigheter></Fastigheter></Skatt>");
}

// A section whose "#SLUT SEKTION" is missing ends where the next section begins: the elements
// close in the order they opened, whatever follows.
TEST_F(TaxXmlTest, ASectionLeftOpenEndsWhereTheNextBegins)
{
    const struct
    {
        const char* file;
        // Only the beginning of the document; the comparison adds the property part and the end of
        // Skatt, which are the same for each case.
        const char* xml;
    } cases[] = {
        {"#SEKTION SRUHBLK H\r\n#SEKTION BILAGA A B1\r\n#SLUT N\r\n",
         "<Skatt><SruHBlk Text='H'></SruHBlk><Bilagor><Bilaga Text='A' BilagaNr='B1'></Bilaga></Bilagor>"},
        {"#SEKTION SRUHBLK H\r\n#SRUSALDO 0 1 2\r\n#SEKTION BILAGA A B1\r\n#SRUSALDO 0 3 4\r\n",
         "<Skatt><SruHBlk Text='H'><SruSaldo Ar='0' SruKod='1' Belopp='2'/></SruHBlk>"
         "<Bilagor><Bilaga Text='A' BilagaNr='B1'><SruSaldo Ar='0' SruKod='3' Belopp='4'/></Bilaga></Bilagor>"},
        {"#SEKTION BILAGA A B1\r\n#SEKTION SRUHBLK H\r\n#SEKTION BILAGA C B2\r\n#SLUT SEKTION\r\n",
         "<Skatt><Bilagor><Bilaga Text='A' BilagaNr='B1'></Bilaga></Bilagor><SruHBlk Text='H'></SruHBlk>"
         "<Bilagor><Bilaga Text='C' BilagaNr='B2'></Bilaga></Bilagor>"},
    };
    // In the third case SRUHBLK comes between two schedules, so Bilagor is closed and opened a
    // second time instead of being resumed. The second case has no "#SLUT" at all: the end of the
    // file must close Bilaga and Bilagor too.
    for (const auto& c : cases) {
        WriteWholeFile(TransferPath(), c.file);
        const std::string xml(ConvertTaxTransferToXml());
        EXPECT_EQ(xml, std::string(c.xml) + "<Fastigheter></Fastigheter></Skatt>") << c.file;
        EXPECT_TRUE(ParsesAsXml(xml)) << c.file;
    }
}

TEST_F(TaxXmlTest, AMissingTransferFileWarnsAndGivesThePropertyPartAlone)
{
    // The warning box is expected with automation off.
    m_app.m_automation = false;
    const std::string path = TransferPath();
    EXPECT_EQ(std::string(ConvertTaxTransferToXml()), "<Skatt><Fastigheter></Fastigheter></Skatt>");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(boxes.LastText()), "Kan inte läsa '" + path + "'.");
}

TEST_F(TaxXmlTest, PropertySchedulesGiveTheirBasesAndTheirFilledRows)
{
    // Registered before the first CreateInTree, which asks for schedules by type number.
    RegisterVatSchedules();
    // Type 130 is created before 129, so the expected rows show that the order is the tree's and
    // not that of the numbers.
    auto* apartments = CreateInTree<CBlkFastighetUB>(130, "Hyreshus bostäder");
    auto* industry = CreateInTree<CBlkFastighetUB>(129, "Industri");
    ASSERT_NE(apartments, nullptr);
    ASSERT_NE(industry, nullptr);
    apartments->SetVariant(12);
    industry->SetVariant(3);
    CBlkFastighetUBVariabler* page = apartments->Page(0);
    page->designation[0] = "Staden 1:2";
    page->apartments[0].SetValue(12);
    page->buildingYear[0].SetValue(1975);
    // Written with blanks between the thousands: 2000000 becomes '2 000 000'.
    page->assessed[0] = CNum0(2000000.0);
    // An empty row between two filled ones is left out.
    page->designation[2] = "Staden 1:3";
    industry->Page(0)->designation[0] = "Verket 4";
    // The year is filled in, yet the expected row for this schedule has neither Värdeår nor
    // AntalLägenheter: those attributes belong to the apartment rows only.
    industry->Page(0)->buildingYear[0].SetValue(1990);
    // The list of kinds is expected with this schedule in the closing; the tests without it get
    // the Fastigheter element alone.
    auto* basis = CreateInTree<CBlkFastighetSamling>(126, "Underlag fastighetsskatt");
    ASSERT_NE(basis, nullptr);

    CPXMLWriter writer;
    WritePropertyTaxBasisXml(writer);
    const std::string xml(writer.text);
    EXPECT_TRUE(ParsesAsXml(xml)) << xml;
    // The ten kinds, in order, then the rows in tree order.
    size_t kinds = 0;
    // The blank that ends the search text keeps the enclosing UnderlagFastighetsskatter element
    // out of the count.
    for (size_t at = xml.find("<UnderlagFastighetsskatt "); at != std::string::npos;
         at = xml.find("<UnderlagFastighetsskatt ", at + 1))
        ++kinds;
    EXPECT_EQ(kinds, 10u);
    // Searching backwards from position 0 makes this a test of how the text begins. The pattern
    // stops at the opening quote of Procent, so the rates themselves are not fixed here.
    EXPECT_EQ(xml.rfind("<UnderlagFastighetsskatter><UnderlagFastighetsskatt Typ='Småhus Hel' Procent='", 0), 0u);
    EXPECT_NE(xml.find("<UnderlagFastighetsskatt Typ='Elprod.enhet, vindkraftv' Procent='"), std::string::npos);
    const size_t rows = xml.find("</UnderlagFastighetsskatter><Fastigheter>");
    ASSERT_NE(rows, std::string::npos);
    // Taken from the schedules, so the expected rows follow the variants set above.
    const std::string kind130(apartments->GetPropertyTypeName());
    const std::string kind129(industry->GetPropertyTypeName());
    // 41 is the length of the text searched for above: 28 characters for the closing tag and 13
    // for the opening one. Number fields left alone come out empty, but Fastighetsskatt is written
    // as 0.
    EXPECT_EQ(xml.substr(rows + 41),
              "<Fastighet Typfastighet='" + kind130 + "' Fastighetsbeteckning='Staden 1:2' AntalLägenheter='12' "
              "Värdeår='1975' ÄgdAndel='' Taxeringsvärde='2 000 000' Underlag='' Fastighetsskatt='0'/>"
              "<Fastighet Typfastighet='" + kind130 + "' Fastighetsbeteckning='Staden 1:3' AntalLägenheter='' "
              "Värdeår='' ÄgdAndel='' Taxeringsvärde='' Underlag='' Fastighetsskatt='0'/>"
              "<Fastighet Typfastighet='" + kind129 + "' Fastighetsbeteckning='Verket 4' ÄgdAndel='' "
              "Taxeringsvärde='' Underlag='' Fastighetsskatt='0'/></Fastigheter>");
}

TEST_F(TaxXmlTest, TheCodePagesC1CharactersBecomeReferencesAndOtherBytesStay)
{
    // The last byte, 0x81, has no character in Windows-1252 and is dropped without a reference.
    EXPECT_EQ(std::string(WithC1CharRefs("€ „x” – Å\x81")), "&#8364; &#8222;x&#8221; &#8211; Å");
    // The bytes on each side of the range, at every place of a text longer than the pieces that
    // are looked at together, and at its end.
    const struct {
        char byte;
        bool c1;
    } bytes[] = {{'\x7f', false}, {'\x80', true}, {'\x9f', true}, {'\xa0', false}, {'\xe0', false}, {'\x00', false}};
    for (const auto& b : bytes) {
        // The lengths lie just below, at and just above 32 and 64, and 130 leaves two bytes after
        // two pieces of 64. Together they give 434 places for each byte.
        for (size_t length : {1u, 7u, 8u, 31u, 32u, 33u, 63u, 64u, 65u, 130u}) {
            for (size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                // The rest is plain 'a', so a true answer can come only from this place.
                text[at] = b.byte;
                // Without the cast a signed char would be widened with its sign, and 0x80 would
                // show as ffffff80.
                SCOPED_TRACE(::testing::Message() << std::hex << int(static_cast<unsigned char>(b.byte)) << std::dec
                                                  << " at " << at << " of " << length);
                EXPECT_EQ(HasC1Characters(text), b.c1);
            }
        }
    }
    // The loops begin at length 1, so the empty text is asked for here.
    EXPECT_FALSE(HasC1Characters(""));
}

} // namespace
