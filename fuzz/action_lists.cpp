// The action lists' sections of the closing file: the first byte picks the format version and
// the list (schedule, general or annual-report), the rest is the section. A section that does
// not read leaves the list empty; one that reads writes bytes that read back in the current
// format to the same posts, and those write the same bytes again.

#include "FuzzSupport.h"

#include "company/actions/AtgardHanterare.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <fstream>
#include <iterator>

namespace {

constexpr int kVersions[] = {83, 100, 107, 108, 109, 120, 130, 131, 133};
constexpr int kThresholds[] = {kScheduleRenumberThreshold, kGeneralRenumberThreshold, kAnnualReportRenumberThreshold};

bool Read(CAtgardListBase& list, const std::string& path, int version, int threshold)
{
    CPReadFile file;
    if (!file.Open(path.c_str(), CFile::typeBinary | CFile::modeRead))
        return false;
    file.EnableReadCache();
    file.SetVersion(version);
    return list.ReadSection(file, version, threshold);
}

std::string Write(const CAtgardListBase& list, const std::string& path)
{
    {
        CPWriteFile out;
        FUZZ_REQUIRE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite), path);
        out.EnableWriteCache();
        FUZZ_REQUIRE(list.WriteSection(out), "write");
        out.Close();
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::CSandbox box;
    const int version = kVersions[data[0] % std::size(kVersions)];
    const int threshold = kThresholds[(data[0] / std::size(kVersions)) % std::size(kThresholds)];
    const std::string input = box.Work("section.bin");
    fuzz::WriteFile(input, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

    CBilageAtgardHanterare list;
    if (!Read(list, input, version, threshold))
    {
        FUZZ_REQUIRE(list.GetCount() == 0, "a refused section left posts");
        box.RequireNothingOutside();
        return 0;
    }
    const std::string first = Write(list, box.Work("first.bin"));
    CBilageAtgardHanterare again;
    FUZZ_REQUIRE(Read(again, box.Work("first.bin"), 133, threshold), "written section does not read");
    FUZZ_REQUIRE(again.GetCount() == list.GetCount(), "count changed");
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CAtgardPost& a = *list.GetPost(i);
        const CAtgardPost& b = *again.GetPost(i);
        FUZZ_REQUIRE(a.Nr.GetValue() == b.Nr.GetValue() && a.SortOrder.GetValue() == b.SortOrder.GetValue() &&
                         a.Kod.GetValue() == b.Kod.GetValue() && a.Kontroll == b.Kontroll &&
                         a.Kommentar == b.Kommentar && a.HanvisningFgAr == b.HanvisningFgAr,
                     "post " + std::to_string(i) + " changed");
    }
    FUZZ_REQUIRE(Write(again, box.Work("second.bin")) == first, "written twice, different bytes");
    box.RequireNothingOutside();
    return 0;
}
