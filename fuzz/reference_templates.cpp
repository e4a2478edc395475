// The consolidation's report templates: any bytes, as the program's own "LumaroMall.xml" and as
// a file the consolidation product exported, go through both readers; every heading's
// drop-down rows are then built for each of its alternatives. A read never fails halfway with a
// changed template, a file that reads reads the same twice, and every row offered lies within
// the rows read, whatever positions and levels the file claims.

#include "FuzzSupport.h"

#include "reporteditor/ArKopplaRef.h"

namespace {

std::string Fingerprint(const CKopplaRefTemplate& tmpl)
{
    std::string out = tmpl.unit.GetString();
    for (const CRubrikRadInfo& h : tmpl.headings)
        out += "|h" + std::to_string(h.unikId) + ":" + h.radNamn.GetString() + ":" + std::to_string(h.pos) + ":" +
               std::to_string(h.level) + ":" + h.docId.GetString();
    for (const CAlternativRadInfo& a : tmpl.alternatives)
        out += "|a" + std::string(a.name.GetString()) + ":" + std::to_string(a.firstRow) + (a.isDefault ? "*" : "");
    for (const CNotRadInfo& r : tmpl.rows)
        out += "|r" + std::to_string(r.unikId) + ":" + r.radNamn.GetString() + ":" + r.kopplingsRef.GetString();
    return out;
}

void CheckChoices(const CKopplaRefTemplate& tmpl, bool user)
{
    const int rows = static_cast<int>(tmpl.rows.size());
    // The lists of the first and last headings cover both ends; a file of many headings is not
    // walked whole, or one input would take minutes.
    const int headings = static_cast<int>(tmpl.headings.size());
    for (int h = 0; h < headings; ++h) {
        if (h >= 64 && h < headings - 64)
            continue;
        const int alternatives = user ? 1 : static_cast<int>(HeadingAlternatives(tmpl, h).size());
        for (int a = 0; a < alternatives + 1; ++a)
            for (int row : ReferenceChoices(tmpl, user, h, user ? -1 : a))
                FUZZ_REQUIRE(row >= 0 && row < rows, "a row offered outside the rows read");
        for (int alt : HeadingAlternatives(tmpl, h))
            FUZZ_REQUIRE(alt >= 0 && alt < static_cast<int>(tmpl.alternatives.size()), "an alternative outside");
    }
}

void ReadBoth(const std::string& path, bool user)
{
    CKopplaRefTemplate first;
    first.headings.push_back({1, "Kvar", 0, 0, "S1"});
    const std::string before = Fingerprint(first);
    const KopplaRefReadResult result =
        user ? ReadUserReferenceTemplate(path.c_str(), first) : ReadDefaultReferenceTemplate(path.c_str(), first);
    if (result != KopplaRefReadResult::Ok) {
        // Every refusal of these files comes before the elements are found.
        FUZZ_REQUIRE(Fingerprint(first) == before, "a refused file changed the template");
        return;
    }
    CKopplaRefTemplate second;
    FUZZ_REQUIRE((user ? ReadUserReferenceTemplate(path.c_str(), second)
                       : ReadDefaultReferenceTemplate(path.c_str(), second)) == KopplaRefReadResult::Ok,
                 "a file that read once is refused the second time");
    FUZZ_REQUIRE(Fingerprint(first) == Fingerprint(second), "a file reads differently the second time");
    CheckChoices(first, user);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string path = box.Work("LumaroMall.xml");
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    ReadBoth(path, false);
    ReadBoth(path, true);
    box.RequireNothingOutside();
    return 0;
}
