/*
 * Builds the Skatt element by reading the tax transfer file line by line, turning its sections and
 * balances into nested elements, and then adding the property tax part from the schedules in
 * memory. All pieces append to one CPXMLWriter in document order, so each has to close what it
 * opens before the next one writes. In the line loop three flags remember which elements are open.
 * The helpers for the bytes 0x80-0x9F stand apart from this path: they work on a text as a whole
 * and keep no state. The transfer file must already lie in place, as nothing here creates it.
 */
#include "exports/TaxXml.h"

#include "platform/text/ByteWords.h"
#include "platform/text/CodePage.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/vat/BlkFastighetSamling.h"
#include "schedules/vat/BlkFastighetUB.h"
#include "exports/ExportFolders.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "system/XMLWriter.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

enum : unsigned {
    IDS_EXPORT_CANNOT_READ = 34605,
};

constexpr int kTypeRealEstate = 126;
// Rows of this type are written without the attribute Värdeår.
constexpr int kTypePropertyB = 129;
// Only rows of this type get the attribute AntalLägenheter.
constexpr int kTypePropertyC = 130;
// Tree nodes whose type lies outside 1 to this number are passed over in the property part.
constexpr int kLastExportedType = 133;

// Indexed by the kind number GetPropertyTaxOfKind takes, and in step with kRateConstants: entry 0
// goes with 41 and entry 9 with 50, so neither table can be reordered alone.
const char* const kKinds[10] = {
    "Småhus Hel",
    "Småhus Halv",
    "Hyreshus/bostäder Hel",
    "Hyreshus/bostäder Halv",
    "Småhus/Ägarläg",
    "Hyreshus:tomtmark",
    "Hyreshus:lokaler",
    "Industri/elprod.enhet, värmekraftv",
    "Elprod.enhet, vattenkratftv",
    "Elprod.enhet, vindkraftv",
};
constexpr int kRateConstants[10] = {41, 42, 43, 44, 45, 46, 47, 48, 49, 50};

// A stored 0 gives "0" and so counts as filled when a row is tested for content; every state but
// INT_STATE_VALUE gives an empty text.
CString IntText(const CInt& value)
{
    if (value.GetState() != INT_STATE_VALUE)
        return CString();
    CString text;
    text.Format("%d", value.GetValue());
    return text;
}

CString NumText(const CNum& value)
{
    return value.IsEmpty() ? CString() : value.FormatText(NUMFMT_GROUPED);
}

} // namespace

// Three loops share one index, each going on where the last one stopped: blocks of 64 bytes, words
// of 8, then single bytes. 150 bytes are taken as two blocks, two words and six single bytes, so
// no load reaches past the end. The first hit ends the search, and an empty view gives false.
bool HasC1Characters(std::string_view bytes)
{
    // Sixteen bytes at a time, four of those asked at once, for a document of mostly markup and
    // digits: a byte's top three bits kept, compared with 100.
    using Bytes16 = unsigned char __attribute__((vector_size(16)));
    constexpr Bytes16 kTop3 = {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0,
                               0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0};
    constexpr Bytes16 kC1 = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
                             0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    // The bytes are copied out because they may start at any address. A matching place becomes all
    // ones: 0x93 & 0xE0 is 0x80 and matches, while 0xE5 & 0xE0 is 0xE0 and does not.
    auto c1 = [&](size_t at) {
        Bytes16 piece;
        std::memcpy(&piece, bytes.data() + at, sizeof piece);
        return (piece & kTop3) == kC1;
    };
    size_t i = 0;
    for (; i + 64 <= bytes.size(); i += 64) {
        // A hit in any of the four pieces survives the OR, so one test of the two 64-bit halves
        // answers for all 64 bytes.
        const auto found = c1(i) | c1(i + 16) | c1(i + 32) | c1(i + 48);
        uint64_t words[2];
        std::memcpy(words, &found, sizeof words);
        if ((words[0] | words[1]) != 0)
            return true;
    }
    for (; i + 8 <= bytes.size(); i += 8) {
        // Masking first turns all 32 values looked for into 0x80, so that a single byte search
        // finds each of them.
        if (bytewords::HasByte(bytewords::Load(bytes.data() + i) & 0xE0E0E0E0E0E0E0E0ull, 0x80))
            return true;
    }
    for (; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80 && c <= 0x9F)
            return true;
    }
    return false;
}

// Has to run after the values are escaped: the references bring in "&" characters of their own,
// which a later escaping would turn into "&amp;".
CString WithC1CharRefs(const CString& text)
{
    const std::string_view bytes = text.view();
    auto isC1 = [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x80 && c <= 0x9F;
    };
    // This return is also what lets the search below do without a length check: past it, at least
    // one such byte is known to be there.
    if (!HasC1Characters(bytes))
        return text;
    size_t plain = 0;
    while (!isC1(bytes[plain]))
        ++plain;
    std::string out;
    out.reserve(bytes.size() + 64);
    out.append(bytes.data(), plain);
    for (size_t i = plain; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (!isC1(bytes[i])) {
            out += static_cast<char>(c);
            continue;
        }
        // The byte 0x80, the euro sign, has the code point 0x20AC and becomes "&#8364;". A code
        // point that still lies in 0x80-0x9F means that the byte stands for no character, and it
        // is left out.
        const char32_t cp = Cp1252ToUnicode(c);
        if (cp >= 0x80 && cp <= 0x9F)
            continue;
        out += "&#";
        out += std::to_string(static_cast<unsigned long>(cp));
        out += ';';
    }
    return CString(out.c_str(), static_cast<int>(out.size()));
}

void WritePropertyTaxLineXml(CPXMLWriter& writer, const CString& kind, const CString& percent, const CString& amount)
{
    writer.AppendRaw("<UnderlagFastighetsskatt");
    writer.WriteAttr("Typ", kind);
    writer.WriteAttr("Procent", percent);
    writer.WriteAttr("Belopp", amount);
    writer.AppendRaw("/>");
}

// Pages that are missing are skipped. All rows of a schedule share its property type name, and its
// type index decides which of the optional attributes they get.
void WritePropertyRowsXml(CBlkFastighetUB& schedule, CPXMLWriter& writer)
{
    const int type = schedule.GetTypeIndex();
    const CString kind = schedule.GetPropertyTypeName();
    for (int p = 0; p < schedule.GetPageCount(); ++p) {
        CBlkFastighetUBVariabler* page = schedule.Page(p);
        if (!page)
            continue;
        for (int r = 0; r < kPropertyRows; ++r) {
            const auto i = static_cast<size_t>(r);
            const CString designation = page->designation[i];
            const CString apartments = IntText(page->apartments[i]);
            const CString year = IntText(page->buildingYear[i]);
            const CString share = NumText(page->share[i]);
            const CString assessed = NumText(page->assessed[i]);
            const CString basis = NumText(page->ownBasis[i]);
            const CString tax = NumText(page->tax[i]);
            // A row is left out only when all seven fields are empty. The test does not look at
            // the type, so a row holding nothing but a year still gives an element for a type that
            // does not write the year.
            if (designation.IsEmpty() && apartments.IsEmpty() && year.IsEmpty() && share.IsEmpty() &&
                assessed.IsEmpty() && basis.IsEmpty() && tax.IsEmpty())
                continue;
            writer.AppendRaw("<Fastighet");
            writer.WriteAttr("Typfastighet", kind);
            writer.WriteAttr("Fastighetsbeteckning", designation);
            if (type == kTypePropertyC)
                writer.WriteAttr("AntalLägenheter", apartments);
            if (type != kTypePropertyB)
                writer.WriteAttr("Värdeår", year);
            writer.WriteAttr("ÄgdAndel", share);
            writer.WriteAttr("Taxeringsvärde", assessed);
            writer.WriteAttr("Underlag", basis);
            writer.WriteAttr("Fastighetsskatt", tax);
            writer.AppendRaw("/>");
        }
    }
}

// The two halves have different sources: the ten bases come from the first collection schedule,
// the rows from a walk of the schedule tree. Without a collection schedule the first element is
// missing altogether, while Fastigheter is written even when it has no rows.
void WritePropertyTaxBasisXml(CPXMLWriter& writer)
{
    CClosingBlkCollection& schedules = GetScheduleCollection();
    if (schedules.GetCount(kTypeRealEstate) > 0) {
        if (auto* collection = dynamic_cast<CBlkFastighetSamling*>(schedules.GetBlockInstance(kTypeRealEstate, 0))) {
            writer.AppendRaw("<UnderlagFastighetsskatter>");
            for (int kind = 0; kind < 10; ++kind) {
                // Each kind gets its line whether or not it has an amount, an empty one as "0".
                // The amounts here have a decimal point and no grouping, unlike those of the rows.
                const CNum2 amount = collection->GetPropertyTaxOfKind(kind);
                WritePropertyTaxLineXml(writer, kKinds[kind],
                                        CBlkFastighetSamling::FormatRateText(kRateConstants[kind], true),
                                        amount.IsEmpty() ? CString("0") : amount.FormatText(NUMFMT_TRIMMED, '.'));
            }
            writer.AppendRaw("</UnderlagFastighetsskatter>");
        }
    }
    writer.AppendRaw("<Fastigheter>");
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        auto* node = dynamic_cast<CBilageNodeInfo*>(tree.GetAt(i));
        if (!node || node->m_scheduleType < 1 || node->m_scheduleType > kLastExportedType)
            continue;
        // The cast picks out the property schedules; a node with another schedule, or with none,
        // gives a null pointer and adds nothing.
        if (auto* property = dynamic_cast<CBlkFastighetUB*>(node->GetScheduleObject()))
            WritePropertyRowsXml(*property, writer);
    }
    writer.AppendRaw("</Fastigheter>");
}

// Two BILAGA sections followed by SRUHBLK give Bilagor around two Bilaga elements, all closed
// before SruHBlk opens. When the file cannot be opened, the user is warned and the property part
// is still written.
CString ConvertTaxTransferFileToXml(const CString& path)
{
    CPXMLWriter writer;
    writer.AppendRaw("<Skatt>");
    CSieFile file(true);
    if (!file.OpenRead(path)) {
        WarningBox(StrFormatRes(IDS_EXPORT_CANNOT_READ, path));
    } else {
        // KeywordIndex answers a place in this list, and the enum below repeats three of the
        // places, counted from 0. A keyword put in before SLUT shifts them, so the two must be
        // changed together.
        static const char* const kKeywords =
            "PROGRAM\tFORMAT\tGEN\tTYP\tFNR\tORGNR\tFNAMN\tRAR\tTAXAR\tSEKTION\tSRUSALDO\tSLUT\tSIEFIL";
        enum { K_SEKTION = 9, K_SRUSALDO = 10, K_SLUT = 11 };
        bool schedulesOpen = false;
        bool scheduleOpen = false;
        bool hblkOpen = false;
        CString line;
        while (file.ReadLine(line)) {
            const int keyword = CSieFile::KeywordIndex(line, kKeywords);
            if (keyword == K_SEKTION) {
                const std::vector<CString> fields = CSieFile::SplitFields(line);
                const CString& kind = CSieFile::FieldAt(fields, 1);
                if (kind == "BILAGA") {
                    // Sections follow each other: an SRU section left open ends where the
                    // schedules begin, so that the elements close in the order they opened.
                    if (hblkOpen)
                        writer.AppendRaw("</SruHBlk>");
                    hblkOpen = false;
                    if (!schedulesOpen)
                        writer.AppendRaw("<Bilagor>");
                    schedulesOpen = true;
                    if (scheduleOpen)
                        writer.AppendRaw("</Bilaga>");
                    writer.AppendRaw("<Bilaga");
                    writer.WriteAttr("Text", CSieFile::FieldAt(fields, 2));
                    writer.WriteAttr("BilagaNr", CSieFile::FieldAt(fields, 3));
                    writer.AppendRaw(">");
                    scheduleOpen = true;
                    continue;
                }
                // Any section but BILAGA ends the whole group of schedules, the inner element
                // first. Only SRUHBLK then opens an element; another kind leaves nothing open.
                if (scheduleOpen)
                    writer.AppendRaw("</Bilaga>");
                scheduleOpen = false;
                if (schedulesOpen)
                    writer.AppendRaw("</Bilagor>");
                schedulesOpen = false;
                if (hblkOpen)
                    writer.AppendRaw("</SruHBlk>");
                hblkOpen = false;
                if (kind == "SRUHBLK") {
                    writer.AppendRaw("<SruHBlk");
                    writer.WriteAttr("Text", CSieFile::FieldAt(fields, 2));
                    writer.AppendRaw(">");
                    hblkOpen = true;
                }
            } else if (keyword == K_SRUSALDO) {
                // The balance lands in whichever element is open at this point, so the order of
                // the lines in the file decides where it belongs.
                const std::vector<CString> fields = CSieFile::SplitFields(line);
                writer.AppendRaw("<SruSaldo");
                writer.WriteAttr("Ar", CSieFile::FieldAt(fields, 1));
                writer.WriteAttr("SruKod", CSieFile::FieldAt(fields, 2));
                writer.WriteAttr("Belopp", CSieFile::FieldAt(fields, 3));
                writer.AppendRaw("/>");
            } else if (keyword == K_SLUT) {
                const std::vector<CString> fields = CSieFile::SplitFields(line);
                // SLUT without a value ends the file, and lines after it are not read. With a
                // value it ends only the current block: Bilagor stays open, so that a following
                // BILAGA joins the same group.
                if (CSieFile::FieldAt(fields, 1).IsEmpty())
                    break;
                if (scheduleOpen && schedulesOpen)
                    writer.AppendRaw("</Bilaga>");
                scheduleOpen = false;
                if (hblkOpen)
                    writer.AppendRaw("</SruHBlk>");
                hblkOpen = false;
            }
        }
        // A file cut short still gives a well-formed element.
        if (scheduleOpen)
            writer.AppendRaw("</Bilaga>");
        // Bilagor and SruHBlk are never open together, since each section start closes the other
        // one; their order here therefore does not matter, but Bilaga has to be closed before
        // Bilagor.
        if (schedulesOpen)
            writer.AppendRaw("</Bilagor>");
        if (hblkOpen)
            writer.AppendRaw("</SruHBlk>");
    }
    WritePropertyTaxBasisXml(writer);
    writer.AppendRaw("</Skatt>");
    return writer.text;
}

// Reads the file under its fixed name in the work folder; a caller that already knows the folder
// can pass the full path to ConvertTaxTransferFileToXml instead.
CString ConvertTaxTransferToXml()
{
    return ConvertTaxTransferFileToXml(GetExportWorkFolder() + GetTaxTransferBaseName() + ".xse");
}
