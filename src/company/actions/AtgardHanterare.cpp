/*
 * Keeps the posts of an action list beside the templates they are chosen from. Posts arrive from a
 * section of the closing file, from an old dBase table or from templates marked as chosen, and the
 * base class handles storage, ordering, copying and the roll to a new year. Templates should be
 * loaded first, because missing texts, refreshed texts and the marks of what is already chosen are
 * all looked up there. The standard lists identify an action by its number alone, the schedule
 * list by number and schedule code together.
 */
#include "company/actions/AtgardHanterare.h"

#include "company/actions/ActionStrings.h"
#include "data/BokfData.h"
#include "data/DbfColumns.h"
#include "data/DbfFile.h"
#include "data/DbfReader.h"
#include "values/StrUtil.h"
#include "system/AppSupport.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "values/StrFormat.h"

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <type_traits>

namespace {

// The least a post record takes in the file: five numbers and six empty texts (the oldest form).
constexpr uint64_t kMinPostBytes = 5 * 4 + 6 * 3;

// The position of a keyword in these lists is compared with the enums below, so words and enum
// values must keep the same order; SORT is 2 in the standard list but 3 in the schedule list,
// where KOD comes before it.
const char kStandardKeywords[] = "ATG\tNR\tSORT\tDEF\tTEXTSTART\tTEXT\tTEXTSLUT\tSLUT\tSORTORDER";
const char kScheduleKeywords[] = "ATG\tNR\tKOD\tSORT\tKONTOI\tDEF\tTEXTSTART\tTEXT\tTEXTSLUT\tSLUT\tSORTORDER";

enum StandardKeyword { S_ATG, S_NR, S_SORT, S_DEF, S_TEXTSTART, S_TEXT, S_TEXTSLUT, S_SLUT, S_SORTORDER };
enum ScheduleKeyword { B_ATG, B_NR, B_KOD, B_SORT, B_KONTOI, B_DEF, B_TEXTSTART, B_TEXT, B_TEXTSLUT, B_SLUT, B_SORTORDER };

// The sort is stable, so items with equal keys keep the order they had.
template <class Item>
void StableOrder(std::vector<std::unique_ptr<Item>>& items, CDInt Item::*key)
{
    std::stable_sort(items.begin(), items.end(), [key](const std::unique_ptr<Item>& a, const std::unique_ptr<Item>& b) {
        return ((*a).*key).GetValue() < ((*b).*key).GetValue();
    });
}

// What the two template readers share: the keyword roles of a list and what the end of an
// action does to its text.
struct TemplateKeywords
{
    const char* list;
    int atg, nr, kod, kontoi, textStart, text, textEnd, end, sortOrder;
};

// A number field of a template; a text that is no number gives no number, as an empty field
// does, so that every template action has a number or none.
void ReadTemplateNumber(CDInt& value, const CString& text)
{
    value.SetFromText(text);
    if (value.GetState() == INT_STATE_ERROR)
        value.SetEmpty();
}

// Reads keyword lines one by one: ATG opens an action, the lines after it fill it, and SLUT moves
// it to the finished ones. The finished actions reach out only when the whole file was read
// without failure, so a broken file adds nothing. An action still open at the end of the file is
// dropped.
template <class Item>
bool ReadTemplateFile(const CString& path, const TemplateKeywords& keys, bool unescapeQuotes,
                      std::vector<std::unique_ptr<Item>>& out)
{
    CSieFile file(true);
    if (!file.OpenRead(path))
        return false;
    std::vector<std::unique_ptr<Item>> read;
    std::unique_ptr<Item> open;
    CString collected;
    bool inText = false;
    CString line;
    while (file.ReadLine(line))
    {
        const int key = CSieFile::KeywordIndex(line, keys.list);
        // Lines without a known keyword are skipped; SORT and DEF are known but have no branch
        // below, so their values are ignored too.
        if (key < 0)
            continue;
        if (key == keys.atg)
        {
            open = std::make_unique<Item>();
            continue;
        }
        // Nothing is open before the first ATG, nor after a SLUT has moved the action away, so
        // lines there have no action to fill.
        if (!open)
            continue;
        const CString field = CSieFile::GetField(line, 1);
        if (key == keys.nr)
            ReadTemplateNumber(open->Nr, field);
        else if (key == keys.sortOrder)
            ReadTemplateNumber(open->SortOrder, field);
        else if (key == keys.textStart)
        {
            inText = true;
            collected += field;
        }
        else if (key == keys.text)
        {
            // The line break comes before each further line: TEXTSTART with "A" followed by TEXT
            // with "B" gives "A", a line break and "B".
            collected += "\r\n";
            if (inText)
                collected += field;
        }
        else if (key == keys.textEnd)
        {
            inText = false;
            open->Kontroll = collected;
            collected.Empty();
        }
        else if (key == keys.end)
        {
            if (unescapeQuotes)
            {
                // Turns each backslash followed by a quote into a plain quote, so \"Ja\" in the
                // file becomes "Ja" in the text.
                CString text(open->Kontroll);
                text.Replace("\\\"", "\"");
                open->Kontroll = text;
            }
            read.push_back(std::move(open));
            collected.Empty();
        }
        else if constexpr (std::is_same_v<Item, CAllaBilageAtgardPost>)
        {
            // Only the schedule template has these two fields, so the branch is compiled for that
            // type alone.
            if (key == keys.kod)
                ReadTemplateNumber(open->Kod, field);
            else if (key == keys.kontoi)
                open->KontoIntervall = field;
        }
    }
    if (file.Failed())
        return false;
    for (auto& item : read)
        out.push_back(std::move(item));
    // Sorts all of out, including templates that were there before this file was read.
    StableOrder(out, &Item::SortOrder);
    return true;
}

void WarnCannotRead(const CString& path)
{
    PMessageBoxWarning(StrFormatRes(IDS_ACTIONS_CANNOT_READ, path), "OK", 1, -1);
}

// The memo of a legacy table: the check, the reference and the comment, TAB-separated.
void ReadLegacyMemo(CDbfReader& table, CDbtMemoFile& memo, int record, CAtgardPost& post)
{
    CString text;
    // A memo that is closed, has no positive number in the table or is damaged leaves the post's
    // texts as they were; the caller then takes the check from the template.
    if (!memo.IsOpen() || !table.GetFieldValue(record, "MEMO", text) || TableInteger(text) <= 0)
        return;
    CString memoText;
    if (memo.Read(TableInteger(text), memoText) == CDbtMemoFile::MemoDamaged)
        return;
    if (!table.IsAnsiCodePage())
        OemToAnsiInPlace(memoText);
    CString parts[3];
    int part = 0;
    for (int i = 0; i < memoText.GetLength(); ++i)
    {
        // Only the first two tabs separate: "a", "b", "c" and "d" with tabs between them give "a",
        // "b" and a comment of "c", tab, "d".
        if (memoText[i] == '\t' && part < 2)
            ++part;
        else
            parts[part] += memoText[i];
    }
    post.Kontroll = parts[0];
    post.Hanvisning = parts[1];
    post.Kommentar = parts[2];
}

// Reads the table's posts into the list; false when the table does not open.
// The table's path in the folder: the name as the program wrote it, else in capitals (as the
// folder may have been copied).
bool FileExists(const char* path);

// The capitals matter where file names are case sensitive: "BilAtgE.DBF" is tried first, then
// "BILATGE.DBF". The second path is returned without a test, so it is the open that fails if
// neither exists.
CString LegacyPath(const CString& folder, const char* name)
{
    const CString path = TableFilePath(folder, name);
    if (FileExists(path))
        return path;
    CString upper(name);
    upper.MakeUpper();
    return TableFilePath(folder, upper);
}

bool FileExists(const char* path)
{
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

template <class Handler>
bool ReadLegacyPosts(Handler& handler, const CString& closingFolder, const char* tableName, const char* memoName,
                     int threshold)
{
    CDbfReader table;
    if (!table.Open(LegacyPath(closingFolder, tableName)))
        return false;
    CDbtMemoFile memo;
    // The result is not tested, because posts can be read without the memo file; ReadLegacyMemo
    // checks that it is open.
    memo.Open(LegacyPath(closingFolder, memoName), table.HasDbaseFourMemos());
    CString text;
    // The records end at the first without a number.
    for (int n = 0; table.GetFieldValue(n, "NR", text) && !text.IsEmpty(); ++n)
    {
        auto post = std::make_unique<CAtgardPost>();
        post->Nr.SetValue(TableInteger(text));
        // A column that the table lacks leaves the post's field at its initial value, which lets
        // one reader serve both tables.
        if (table.GetFieldValue(n, "KOD", text))
            post->Kod.SetValue(TableInteger(text));
        if (table.GetFieldValue(n, "RADNR", text))
            post->RadNr.SetValue(TableInteger(text));
        CString value;
        if (ReadOemColumn(table, n, "USER", value))
            post->User = value;
        if (table.GetFieldValue(n, "KLAR", text))
            post->Klar.SetValue(text.CompareNoCase("1") == 0 ? 1 : 0);
        if (ReadOemColumn(table, n, "DATUM", value) && !value.IsEmpty())
            post->Datum.SetFromText(value);
        if (ReadOemColumn(table, n, "SIGNATUR", value))
            post->Signatur = value;
        ReadLegacyMemo(table, memo, n, *post);
        // Needs the templates to be loaded; an unknown number gives an empty text.
        if (post->Kontroll.IsEmpty())
            post->Kontroll = handler.TemplateText(post->Nr.GetValue());
        // The tables are older than the stored sort order: the posts get theirs as the
        // sections of older closings do, so that ordering the list means something.
        post->RenumberOld(threshold);
        handler.AddPost(std::move(post));
    }
    return true;
}

} // namespace

// ---- the list ----------------------------------------------------------------------------------

CAtgardPost* CAtgardListBase::GetPost(int index) const
{
    // The list keeps ownership, so the pointer is valid only until the post is removed or the list
    // is cleared.
    return index >= 0 && index < GetCount() ? m_posts[static_cast<size_t>(index)].get() : nullptr;
}

void CAtgardListBase::AddPost(std::unique_ptr<CAtgardPost> post)
{
    if (post)
        m_posts.push_back(std::move(post));
}

bool CAtgardListBase::RemovePost(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_posts.erase(m_posts.begin() + index);
    return true;
}

bool CAtgardListBase::WriteSection(CPCacheFile& file) const
{
    // The number of posts goes first and the posts follow in list order, which is what ReadSection
    // expects.
    file.WriteInt(static_cast<uint32_t>(m_posts.size()));
    for (const auto& post : m_posts)
        post->Write(file);
    return file.IsOk();
}

bool CAtgardListBase::ReadSection(CPCacheFile& file, int version, int threshold)
{
    ClearPosts();
    const uint32_t count = file.ReadInt();
    // Tests the count against the bytes left before any memory is reserved. A post takes at least
    // 5 * 4 + 6 * 3 = 38 bytes, so with 100 bytes left 100 / 38 gives 2 and a count of 3 is
    // refused.
    if (!file.IsOk() || count > file.GetRemaining() / kMinPostBytes)
        return false;
    m_posts.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        auto post = std::make_unique<CAtgardPost>();
        if (!post->Read(file, version, threshold))
        {
            // Posts already read are dropped as well, so the list ends up either complete or
            // empty.
            ClearPosts();
            return false;
        }
        m_posts.push_back(std::move(post));
    }
    return true;
}

int CAtgardListBase::NextUserNumber() const
{
    // Starting from the constant keeps user numbers above it even if the list is empty or holds
    // only lower numbers. The number is not reserved: two calls without a post added between them
    // give the same one.
    int highest = kFirstUserActionNumber;
    for (const auto& post : m_posts)
        highest = std::max(highest, post->Nr.GetValue());
    return highest + 1;
}

int CAtgardListBase::NextUserSortOrder() const
{
    int highest = kFirstUserActionNumber;
    for (const auto& post : m_posts)
        highest = std::max(highest, post->SortOrder.GetValue());
    // The step of 100 leaves gaps in the order between consecutive user actions.
    return highest + 100;
}

// Makes this year's comment and reference last year's and opens the action again. Each text is
// copied before it is cleared, and what last year's fields held is overwritten, so a second roll
// would replace them with empty texts.
void CAtgardListBase::RollForward()
{
    for (const auto& post : m_posts)
    {
        post->FromPrevYear.SetValue(1);
        post->Klar.SetValue(0);
        post->Signatur = "";
        post->Datum.SetBlank();
        post->HanvisningFgAr = post->Hanvisning;
        post->Hanvisning = "";
        post->KommentarFgAr = post->Kommentar;
        post->Kommentar = "";
    }
}

void CAtgardListBase::RefreshTextsFromTemplate()
{
    for (const auto& post : m_posts)
    {
        // The user's own actions have no standard text to take, and a standard action whose number
        // the template lacks keeps the text it has.
        if (post->IsUserAction())
            continue;
        const CString text = TemplateText(post->Nr.GetValue());
        if (!text.IsEmpty())
            post->Kontroll = text;
    }
}

void CAtgardListBase::CopyFrom(const CAtgardListBase& other)
{
    ClearPosts();
    // Loading appends, so the template is read only if there is none yet; otherwise each copy
    // would add the same templates again.
    if (GetTemplateCount() == 0)
        LoadTemplate();
    for (const auto& post : other.m_posts)
    {
        auto copy = std::make_unique<CAtgardPost>();
        copy->CopyFrom(*post);
        AddPost(std::move(copy));
    }
}

void CAtgardListBase::OrderBySortOrder()
{
    StableOrder(m_posts, &CAtgardPost::SortOrder);
}

void CAtgardListBase::OrderByNumber()
{
    StableOrder(m_posts, &CAtgardPost::Nr);
}

// ---- general and annual-report lists -----------------------------------------------------------

CStandardAtgardHanterare::CStandardAtgardHanterare(int kind) : m_kind(kind) {}

CAllaStandardAtgardPost* CStandardAtgardHanterare::GetTemplate(int index) const
{
    return index >= 0 && index < GetTemplateCount() ? m_template[static_cast<size_t>(index)].get() : nullptr;
}

const char* CStandardAtgardHanterare::TemplateFileName() const
{
    switch (m_kind)
    {
    case ACTIONS_GENERAL: return "RrKommD.mal";
    case ACTIONS_ANNUAL_REPORT: return "ARatgarder.mal";
    default: return nullptr;
    }
}

void CStandardAtgardHanterare::LoadTemplate()
{
    // Kinds other than the general and the annual-report list have no template file and stay
    // without templates, with no warning.
    if (const char* name = TemplateFileName())
        LoadTemplateFile(GetTemplateFilePath(name));
}

void CStandardAtgardHanterare::LoadTemplateFile(const CString& path)
{
    // The value -10 stands for a keyword this list does not have; negative keys are skipped by the
    // reader, so it never matches.
    static const TemplateKeywords keys{kStandardKeywords, S_ATG, S_NR, -10, -10, S_TEXTSTART, S_TEXT, S_TEXTSLUT, S_SLUT, S_SORTORDER};
    if (!ReadTemplateFile(path, keys, false, m_template))
        WarnCannotRead(path);
}

void CStandardAtgardHanterare::ReadLegacyTable(const CString& closingFolder)
{
    ClearPosts();
    // The annual-report list has no old table and is only emptied.
    if (m_kind != ACTIONS_GENERAL)
        return;
    if (!ReadLegacyPosts(*this, closingFolder, "RrKommE.DBF", "RrKommE.DBT", kGeneralRenumberThreshold))
        return;
    OrderBySortOrder();
    // Reached only when the table was opened, so a closing without one is not marked as changed.
    GetBokfData().SetModified(true);
}

CString CStandardAtgardHanterare::TemplateText(int nr) const
{
    // The first template with the number decides if several share it.
    for (const auto& item : m_template)
        if (item->Nr.GetValue() == nr)
            return item->Kontroll;
    return CString();
}

void CStandardAtgardHanterare::MarkTemplateChoices()
{
    // Sets 2 for a template already in the list and 0 for the others. AddChosenTemplates takes
    // only the value 1, so templates marked 2 are not added again.
    for (const auto& item : m_template)
        item->Val.SetValue(ContainsNumber(item->Nr.GetValue()) ? 2 : 0);
}

void CStandardAtgardHanterare::AddChosenTemplates()
{
    for (const auto& item : m_template)
    {
        // The marks are not reset here, so MarkTemplateChoices must run before the next choice, or
        // the same templates would be added once more.
        if (item->Val.GetValue() != 1)
            continue;
        auto post = std::make_unique<CAtgardPost>();
        post->Nr = item->Nr;
        post->SortOrder = item->SortOrder;
        post->Kontroll = item->Kontroll;
        AddPost(std::move(post));
    }
    OrderBySortOrder();
}

bool CStandardAtgardHanterare::ContainsNumber(int nr) const
{
    return std::any_of(m_posts.begin(), m_posts.end(), [nr](const auto& post) { return post->Nr.GetValue() == nr; });
}

// ---- the schedule list -------------------------------------------------------------------------

CAllaBilageAtgardPost* CBilageAtgardHanterare::GetTemplate(int index) const
{
    return index >= 0 && index < GetTemplateCount() ? m_template[static_cast<size_t>(index)].get() : nullptr;
}

void CBilageAtgardHanterare::LoadTemplate()
{
    LoadTemplateFile(GetTemplateFilePath("BilAtgD.mal"));
}

void CBilageAtgardHanterare::LoadTemplateFile(const CString& path)
{
    static const TemplateKeywords keys{kScheduleKeywords, B_ATG, B_NR, B_KOD, B_KONTOI, B_TEXTSTART, B_TEXT, B_TEXTSLUT, B_SLUT, B_SORTORDER};
    // The true asks for the escaped quotes of this file to be undone, which the standard lists'
    // files do not get.
    if (!ReadTemplateFile(path, keys, true, m_template))
        WarnCannotRead(path);
}

void CBilageAtgardHanterare::ReadLegacyTable(const CString& closingFolder)
{
    ClearPosts();
    if (!ReadLegacyPosts(*this, closingFolder, "BilAtgE.DBF", "BilAtgE.DBT", kScheduleRenumberThreshold))
        return;
    OrderByNumber();
    GetBokfData().SetModified(true);
}

CString CBilageAtgardHanterare::TemplateText(int nr) const
{
    // The number alone is enough here, whatever schedule the template is tied to.
    for (const auto& item : m_template)
        if (item->Nr.GetValue() == nr)
            return item->Kontroll;
    return CString();
}

void CBilageAtgardHanterare::MarkTemplateChoices()
{
    // Number and code must both match: action 5 under schedule 12 does not mark a template 5 whose
    // code is 14.
    for (const auto& item : m_template)
        item->Val.SetValue(ContainsPost(item->Nr.GetValue(), item->Kod.GetValue()) ? 2 : 0);
}

void CBilageAtgardHanterare::AddChosenTemplates()
{
    for (const auto& item : m_template)
    {
        if (item->Val.GetValue() != 1)
            continue;
        auto post = std::make_unique<CAtgardPost>();
        post->Nr = item->Nr;
        post->SortOrder = item->SortOrder;
        post->Kontroll = item->Kontroll;
        // The template's code ties the new post to its schedule, so AssignScheduleToTemplates must
        // have set it before this if the code is to come from an account.
        post->Kod = item->Kod;
        AddPost(std::move(post));
    }
    OrderByNumber();
}

int CBilageAtgardHanterare::CountPostsOfSchedule(int kod) const
{
    return static_cast<int>(std::count_if(m_posts.begin(), m_posts.end(), [kod](const auto& p) { return p->Kod.GetValue() == kod; }));
}

int CBilageAtgardHanterare::CountTemplatesOfSchedule(int kod) const
{
    return static_cast<int>(std::count_if(m_template.begin(), m_template.end(), [kod](const auto& t) { return t->Kod.GetValue() == kod; }));
}

CAtgardPost* CBilageAtgardHanterare::FindPostOfSchedule(int kod, int n) const
{
    for (const auto& post : m_posts)
        if (post->Kod.GetValue() == kod && n-- == 0)
            return post.get();
    return nullptr;
}

CAllaBilageAtgardPost* CBilageAtgardHanterare::FindTemplateOfSchedule(int kod, int n) const
{
    for (const auto& item : m_template)
        if (item->Kod.GetValue() == kod && n-- == 0)
            return item.get();
    return nullptr;
}

bool CBilageAtgardHanterare::RemovePostOfSchedule(int kod, int n)
{
    for (auto it = m_posts.begin(); it != m_posts.end(); ++it)
        if ((*it)->Kod.GetValue() == kod && n-- == 0)
        {
            // Erasing invalidates the iterator, so the loop must end here; the schedule's later
            // posts move down one index.
            m_posts.erase(it);
            return true;
        }
    return false;
}

void CBilageAtgardHanterare::RemovePostsOfSchedule(int kod)
{
    std::erase_if(m_posts, [kod](const auto& p) { return p->Kod.GetValue() == kod; });
}

bool CBilageAtgardHanterare::HasPostsOfSchedule(int kod) const
{
    return CountPostsOfSchedule(kod) > 0;
}

bool CBilageAtgardHanterare::AllPostsOfScheduleReady(int kod) const
{
    // Also true for a schedule without posts; HasPostsOfSchedule tells the two cases apart.
    return std::none_of(m_posts.begin(), m_posts.end(),
                        [kod](const auto& p) { return p->Kod.GetValue() == kod && p->Klar.GetValue() == 0; });
}

bool CBilageAtgardHanterare::ContainsPost(int nr, int kod) const
{
    return std::any_of(m_posts.begin(), m_posts.end(),
                       [nr, kod](const auto& p) { return p->Nr.GetValue() == nr && p->Kod.GetValue() == kod; });
}

void CBilageAtgardHanterare::AssignScheduleToTemplates(int account, int kod)
{
    // Overwrites the code of each template that covers the account and leaves the others as they
    // were. Posts already in the list are not changed.
    for (const auto& item : m_template)
        if (item->CoversAccount(account))
            item->Kod.SetValue(kod);
}
