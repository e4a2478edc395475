/*
 * Stores an action list as a count followed by its records, field by field. Writing uses the
 * newest layout; reading follows the file's version and gives posts of older files their sort
 * order and, from a threshold on, a new number. One static section per list holds the posts in
 * between, and its address is what gets registered.
 */
#include "data/ActionListSection.h"

#include "system/CacheFile.h"

namespace {

// The least a post record takes in the file: five numbers and six empty texts (the oldest form).
constexpr uint64_t kMinPostBytes = 5 * 4 + 6 * 3;

unsigned Clamp(uint64_t value)
{
    return value > UINT32_MAX ? UINT32_MAX : static_cast<unsigned>(value);
}

// The order of the fields is the file format: ReadPost takes them in the same order, and a field
// added here needs a version test there.
void WritePost(CPCacheFile& file, const CActionPostRecord& p)
{
    file.WriteInt(p.nr);
    file.WriteInt(p.sortOrder);
    file.WriteString(p.kontroll);
    file.WriteInt(p.kod);
    file.WriteInt(p.radNr);
    file.WriteString(p.user);
    file.WriteInt(p.klar);
    file.WriteString(p.datum);
    file.WriteString(p.signatur);
    file.WriteString(p.kommentar);
    file.WriteString(p.hanvisning);
    file.WriteString(p.kommentarFgAr);
    file.WriteString(p.hanvisningFgAr);
    file.WriteInt(p.fromPrevYear);
}

CActionPostRecord ReadPost(CPCacheFile& file, int version)
{
    CActionPostRecord p;
    p.nr = file.ReadInt();
    if (version >= 131)
        p.sortOrder = file.ReadInt();
    p.kontroll = file.ReadString();
    p.kod = file.ReadInt();
    p.radNr = file.ReadInt();
    p.user = file.ReadString();
    p.klar = file.ReadInt();
    p.datum = file.ReadString();
    p.signatur = file.ReadString();
    p.kommentar = file.ReadString();
    p.hanvisning = file.ReadString();
    if (version >= 108)
    {
        p.kommentarFgAr = file.ReadString();
        p.hanvisningFgAr = file.ReadString();
    }
    p.fromPrevYear = file.ReadInt();
    return p;
}

} // namespace

bool CActionListSection::WriteSection(CPCacheFile& file)
{
    file.WriteInt(static_cast<uint32_t>(posts.size()));
    for (const CActionPostRecord& p : posts)
        WritePost(file, p);
    return file.IsOk();
}

bool CActionListSection::ReadSection(CPCacheFile& file, int version)
{
    posts.clear();
    const uint32_t count = file.ReadInt();
    // Tested before the reserve, so that a damaged count cannot ask for huge memory: with 380
    // bytes left, at most 10 posts are accepted.
    if (!file.IsOk() || count > file.GetRemaining() / kMinPostBytes)
        return false;
    posts.reserve(count);
    for (uint32_t i = 0; i < count && file.IsOk(); ++i)
    {
        CActionPostRecord p = ReadPost(file, version);
        if (version < 131)
        {
            // In 64 bits: a number near the top of its range stays at the top.
            const uint64_t nr = p.nr;
            // With threshold 278, post 277 sorts at 27700, while post 278 sorts at 12780 and
            // becomes number 10278.
            if (nr < m_threshold)
                p.sortOrder = Clamp(nr * 100);
            else
            {
                p.sortOrder = Clamp(nr * 10 + 10000);
                p.nr = Clamp(nr + 10000);
            }
        }
        posts.push_back(std::move(p));
    }
    // On a failure inside the loop the posts read so far stay in the list, the last one perhaps
    // incomplete.
    return file.IsOk();
}

CActionListSection& GetActionListSection(ClosingSectionKind kind)
{
    // Static, so that the registered pointers outlive the call.
    static CActionListSection schedule(278), general(57), report(19);
    switch (kind)
    {
    case SECTION_STANDARD_ACTIONS: return general;
    case SECTION_STANDARD_ACTIONS2: return report;
    default: return schedule;
    }
}

void RegisterActionListSections()
{
    for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
        if (!GetClosingSection(kind))
            SetClosingSection(kind, &GetActionListSection(kind));
}
