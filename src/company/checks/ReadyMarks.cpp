#include "company/checks/ReadyMarks.h"

#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "system/CacheFile.h"

namespace {

constexpr int32_t kMaxReadyMarks = 100000;
// The code and three empty texts.
constexpr uint64_t kMinMarkBytes = 4 + 3 * 3;
// A counted text takes at least its length and its zero byte.
constexpr uint64_t kMinTextBytes = 3;

bool ReadText(CPCacheFile& file, CString& text)
{
    if (file.GetRemaining() < kMinTextBytes)
        return false;
    file.ReadString(text);
    return file.IsOk();
}

class CReadyMarkSection : public CClosingSection
{
public:
    bool WriteSection(CPCacheFile& file) override { return WriteReadyMarks(file, GetClosingControlContext().readyMarks); }
    bool ReadSection(CPCacheFile& file, int version) override
    {
        CKlarCheckDeklArray& marks = GetClosingControlContext().readyMarks;
        const size_t before = marks.size();
        const uint64_t rest = file.GetRemaining();
        if (!ReadReadyMarks(file, marks))
            return false;
        // The program writes the count and that many marks and ends the file there: a count
        // that read no mark while bytes follow it is a damaged section, not an empty list.
        return version < kClosingFormatVersion || marks.size() > before || rest == 4;
    }
    void ResetSection() override { ResetClosingControlContext(); }
};

} // namespace

bool WriteReadyMarks(CPCacheFile& file, const CKlarCheckDeklArray& marks)
{
    file.WriteInt(static_cast<uint32_t>(marks.size()));
    for (const auto& mark : marks) {
        file.WriteInt(static_cast<uint32_t>(mark->code));
        file.WriteString(mark->comment);
        file.WriteString(mark->date.FormatDate(2, '-'));
        file.WriteString(mark->reference);
    }
    return file.IsOk();
}

bool ReadReadyMarks(CPCacheFile& file, CKlarCheckDeklArray& marks)
{
    if (file.GetRemaining() < 4)
        return false;
    const int32_t count = static_cast<int32_t>(file.ReadInt());
    if (!file.IsOk())
        return false;
    if (count <= 0 || count > kMaxReadyMarks) {
        // Nothing of the section can be read; it is the last of the file.
        file.Seek(0, CFile::end);
        return true;
    }
    if (static_cast<uint64_t>(count) > file.GetRemaining() / kMinMarkBytes)
        return false;
    CKlarCheckDeklArray read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto mark = std::make_unique<CKlarCheckDekl>();
        if (file.GetRemaining() < kMinMarkBytes)
            return false;
        mark->code = static_cast<CheckCode>(static_cast<int32_t>(file.ReadInt()));
        CString date;
        if (!ReadText(file, mark->comment) || !ReadText(file, date) || !ReadText(file, mark->reference))
            return false;
        if (!date.IsEmpty())
            mark->date.ParseText(date.GetString(), date.GetLength());
        read.push_back(std::move(mark));
    }
    for (auto& mark : read)
        marks.push_back(std::move(mark));
    return true;
}

void RegisterReadyMarkSection()
{
    static CReadyMarkSection section;
    SetClosingSection(SECTION_CHECK_LIST, &section);
}
