/*
 * Builds sorted lists of font family names from pango's default cairo font map and keeps one
 * numbered list with a default index. Names reach the collection through SetNames, taken from the
 * installed lister or from the enumeration here, and every fill resets the default. The choice
 * among the preferred fonts therefore has to run after the fill. It walks the list by number and,
 * for the RTF writer, hands each name to the file in that same order.
 */
#include "print/FontNameCollection.h"

#include "platform/gdi/FontEngine.h"
#include "platform/text/CodePage.h"
#include "values/StrUtil.h"
#include "print/PRTFFile.h"

#include <algorithm>
#include <pango/pangocairo.h>
#include <set>
#include <string>

namespace {

FontFamilyLister& Lister()
{
    // Constructed at the first call, so a lister can be set even while other units are still
    // initialising their statics.
    static FontFamilyLister lister;
    return lister;
}

bool LessNoCase(const CString& a, const CString& b)
{
    const int c = CompareNoCase1252(a.view(), b.view());
    // Names that differ only in case fall back to plain order, which gives the sort one fixed
    // result whatever order pango reports.
    return c != 0 ? c < 0 : a.view() < b.view();
}

std::vector<CString> SplitPreferred()
{
    std::vector<CString> names;
    CString rest = kPreferredRtfFonts;
    while (!rest.IsEmpty()) {
        const int at = rest.Find(';');
        names.push_back(at < 0 ? rest : rest.Left(at));
        rest = at < 0 ? CString() : rest.Mid(at + 1);
    }
    return names;
}

// Walks the names up to the first empty one; each is handed to add (when given) and compared
// with the preferred names ranked before the best match so far.
void WalkWithDefault(CFontNameCollection& fonts, CPRTFFile* file)
{
    const std::vector<CString> preferred = SplitPreferred();
    // One past the last rank means no match yet. Only ranks below best are tried, so the default
    // moves only to a better name: with Helvetica (rank 1) at number 4 and Times (rank 3) at
    // number 9, the default stays 4.
    size_t best = preferred.size();
    for (int i = 0; i < fonts.GetCount(); ++i) {
        const CString& name = fonts.GetNames()[static_cast<size_t>(i)];
        if (name.IsEmpty())
            break;
        if (file)
            file->AddFont(name);
        for (size_t rank = 0; rank < best; ++rank)
            if (CompareNoCase1252(name.view(), preferred[rank].view()) == 0) {
                best = rank;
                fonts.SetDefaultFont(i);
                break;
            }
    }
}

} // namespace

namespace {

// The families pango reports, sorted; installed holds their UTF-8 names.
std::vector<CString> EnumerateFamilies(std::set<std::string>& installed)
{
    std::vector<CString> names;
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
    for (int i = 0; i < count; ++i) {
        const char* utf8 = pango_font_family_get_name(families[i]);
        if (!utf8 || !*utf8)
            continue;
        CString name = Utf8ToAnsi(utf8);
        // A name that does not come back unchanged has characters cp1252 cannot hold.
        if (AnsiToUtf8(name.view()) != utf8 || !installed.insert(utf8).second)
            continue;
        names.push_back(name);
    }
    // Only the array belongs to the caller; the families in it stay with the font map.
    g_free(families);
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

} // namespace

std::vector<CString> ListInstalledFontFamilies()
{
    std::set<std::string> installed;
    return EnumerateFamilies(installed);
}

std::vector<CString> ListScreenFontFamilies()
{
    std::set<std::string> installed;
    std::vector<CString> names = EnumerateFamilies(installed);
    for (const char* face : {"Arial", "Courier New", "Times New Roman"}) {
        const bool drawn = installed.count(std::string(FamilyForFace(face).GetString())) != 0;
        const bool listed = std::any_of(names.begin(), names.end(), [face](const CString& n) {
            return CompareNoCase1252(n.view(), face) == 0;
        });
        if (drawn && !listed)
            names.emplace_back(face);
    }
    // The added faces were appended at the end, so the list is sorted a second time.
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

std::vector<CString> ListFontFaceChoices()
{
    return Lister() ? Lister()() : ListScreenFontFamilies();
}

FontFamilyLister SetFontFamilyLister(FontFamilyLister lister)
{
    // Moved out before it is overwritten, so a caller can put the earlier lister back by passing
    // the result in again.
    FontFamilyLister before = std::move(Lister());
    Lister() = std::move(lister);
    return before;
}

void CFontNameCollection::Refresh()
{
    // The fallback differs from that of ListFontFaceChoices: only reported families are numbered
    // here, without the added faces.
    SetNames(Lister() ? Lister()() : ListInstalledFontFamilies());
}

void CFontNameCollection::SetNames(std::vector<CString> names)
{
    m_names = std::move(names);
    m_default = m_names.empty() ? -1 : 0;
}

CString CFontNameCollection::GetFontName(int index) const
{
    if (index >= 0 && index < GetCount())
        return m_names[static_cast<size_t>(index)];
    if (m_default >= 0 && m_default < GetCount())
        return m_names[static_cast<size_t>(m_default)];
    return CString();
}

// A linear search, because the comparison differs from the one the list is sorted by. A null name
// also gives the default, which is -1 for an empty filled collection, so the result is not always
// a usable index.
int CFontNameCollection::FindFont(const char* name) const
{
    if (name)
        for (int i = 0; i < GetCount(); ++i)
            if (CompareNoCaseSv(m_names[static_cast<size_t>(i)], name) == 0)
                return i;
    return m_default;
}

void AddFontTableWithDefault(CFontNameCollection& fonts, CPRTFFile& file)
{
    WalkWithDefault(fonts, &file);
}

void ChoosePreferredDefaultFont(CFontNameCollection& fonts)
{
    WalkWithDefault(fonts, nullptr);
}
