/*
 * Measures text for fonts given as LOGFONT and builds the Pango layouts that the measuring rests
 * on. The Pango engine turns font and text into a cache key, measures a new text once at a
 * character height of 1000, and scales the stored figures to the size asked for. The free
 * functions after the engines choose the family, convert bytes to UTF-8 and set up the one
 * measuring context. Layout and byte offsets have to come from the same character mapping, or
 * positions would be read at the wrong characters. The fixed engine answers the same questions by
 * arithmetic alone, with no fonts and no state.
 */
#include "platform/gdi/FontEngine.h"

#include "platform/gdi/PangoText.h"
#include "platform/text/CodePage.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Sizes are measured once at this character height and scaled: without hinting the widths are
// linear in the size, which also keeps the cache independent of the size.
constexpr double kReferenceEm = 1000.0;
// Tested before a new text is added, so the table reaches 100001 entries and is then emptied as a
// whole, not trimmed.
constexpr size_t kMaxCachedWidths = 100000;

struct FaceAlias
{
    const char* face;
    const char* family;
};

// The search takes the first match on the whole name, ignoring case. A face listed here also keeps
// its own name in ActualFace, which skips the fontconfig query for it.
constexpr FaceAlias kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Marlett", "Liberation Sans"},
};

// Null means the face has no alias; otherwise the pointer is into the static table and stays
// valid.
const FaceAlias* FindAlias(const char* face)
{
    for (const auto& a : kAliases)
        if (CompareNoCase1252(face, a.face) == 0)
            return &a;
    return nullptr;
}

bool IsMarlett(const LOGFONT& font)
{
    return CompareNoCase1252(font.lfFaceName, "Marlett") == 0;
}

// Plain Arial and Helvetica both give "Liberation Sans|nr|" and so share measurements, while bold
// Marlett gives "Liberation Sans|sbr|". Size is left out because results are scaled, and underline
// and strikeout because measuring layouts are made without decorations. The closing bar separates
// the font's part from the text that TextKey appends.
std::string FontKey(const LOGFONT& font)
{
    std::string key = FamilyForFace(font.lfFaceName).GetString();
    key += '|';
    if (IsMarlett(font))
        key += 's';  // the same family, but the bytes stand for other characters
    key += font.lfWeight > 500 ? 'b' : 'n';
    key += font.lfItalic ? 'i' : 'r';
    key += '|';
    return key;
}

// Byte offsets of each character in the UTF-8 form (count + 1 entries).
std::vector<int> Utf8Offsets(const LOGFONT& font, const char* text, int count)
{
    // For the bytes of "aé" this yields 0, 1, 3: one byte for the a, two for the é, and the total
    // length as the last entry.
    std::vector<int> offsets(static_cast<size_t>(count) + 1, 0);
    int off = 0;
    for (int i = 0; i < count; ++i)
    {
        offsets[i] = off;
        char32_t cp = FontCharToUnicode(font, static_cast<unsigned char>(text[i]));
        // Three bytes are the most needed, since code page 1252 and the Marlett symbols stay below
        // U+10000.
        off += cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
    }
    offsets[count] = off;
    return offsets;
}

class CPangoFontEngine : public CFontEngine
{
public:
    void Metrics(const LOGFONT& font, double em, CFontMetricsD& m) override
    {
        // The lock must be recursive: Width is called further down while it is held, and takes it
        // again.
        const std::lock_guard<std::recursive_mutex> hold(m_lock);
        std::string key = FontKey(font);
        auto it = m_metrics.find(key);
        if (it == m_metrics.end())
        {
            CFontMetricsD r;
            PangoFontDescription* desc = CreatePangoFontDescription(font, kReferenceEm);
            PangoFontMetrics* pm = pango_context_get_metrics(GetMeasuringPangoContext(), desc, nullptr);
            r.ascent = pango_font_metrics_get_ascent(pm) / double(PANGO_SCALE);
            r.descent = pango_font_metrics_get_descent(pm) / double(PANGO_SCALE);
            double height = pango_font_metrics_get_height(pm) / double(PANGO_SCALE);
            // A line height of 1200 with ascent 900 and descent 200 leaves 100; a height that is
            // no larger than the two together gives 0 rather than a negative leading.
            r.externalLeading = height > r.ascent + r.descent ? height - r.ascent - r.descent : 0;
            r.aveCharWidth = pango_font_metrics_get_approximate_char_width(pm) / double(PANGO_SCALE);
            // The width of a capital W stands in for the widest character. It goes through the
            // text cache like any other text.
            r.maxCharWidth = Width(font, kReferenceEm, "W", 1);
            pango_font_metrics_unref(pm);
            pango_font_description_free(desc);
            // A font that reports no ascent or descent gets 900 and 200 at the reference size, so
            // line heights never collapse to zero.
            if (r.ascent <= 0)
                r.ascent = kReferenceEm * 0.9;
            if (r.descent <= 0)
                r.descent = kReferenceEm * 0.2;
            it = m_metrics.emplace(key, r).first;
        }
        double f = em / kReferenceEm;
        m.ascent = it->second.ascent * f;
        m.descent = it->second.descent * f;
        m.externalLeading = it->second.externalLeading * f;
        m.aveCharWidth = it->second.aveCharWidth * f;
        m.maxCharWidth = it->second.maxCharWidth * f;
    }

    double Width(const LOGFONT& font, double em, const char* text, int count) override
    {
        if (count <= 0)
            return 0;
        const std::lock_guard<std::recursive_mutex> hold(m_lock);
        return WidthOf(Find(font, text, count), font, em, text, count);
    }

    void Advances(const LOGFONT& font, double em, const char* text, int count, double* cumulative) override
    {
        // With nothing to measure the caller's array is left untouched.
        if (count <= 0)
            return;
        const std::lock_guard<std::recursive_mutex> hold(m_lock);
        AdvancesOf(Find(font, text, count), font, em, text, count, cumulative);
    }

    double AdvancesAndWidth(const LOGFONT& font, double em, const char* text, int count, double* cumulative) override
    {
        if (count <= 0)
            return 0;
        const std::lock_guard<std::recursive_mutex> hold(m_lock);
        // One lookup serves both results. The reference stays good because neither helper calls
        // Find, which could empty the table.
        CTextMeasures& measures = Find(font, text, count);
        AdvancesOf(measures, font, em, text, count, cumulative);
        return WidthOf(measures, font, em, text, count);
    }

private:
    struct CTextMeasures;

    double WidthOf(CTextMeasures& measures, const LOGFONT& font, double em, const char* text, int count)
    {
        // Negative means not measured yet; a text whose real width is 0 is therefore not laid out
        // again.
        if (measures.width < 0)
        {
            PangoLayout* layout = CreateTextLayout(font, kReferenceEm, FontTextToUtf8(font, std::string_view(text, count)), false);
            PangoRectangle logical;
            pango_layout_get_extents(layout, nullptr, &logical);
            g_object_unref(layout);
            // Pango answers in units of 1/1024, so 512000 becomes 500, which at a character height
            // of 12 scales to 6.
            measures.width = logical.width / double(PANGO_SCALE);
        }
        return measures.width * em / kReferenceEm;
    }

    void AdvancesOf(CTextMeasures& measures, const LOGFONT& font, double em, const char* text, int count,
                    double* cumulative)
    {
        // The key holds the whole text, so a filled array has exactly count entries. Count must be
        // at least 1 here, because Measure writes to the last element; the public methods turn
        // smaller counts away first.
        if (measures.cumulative.empty())
        {
            measures.cumulative.resize(static_cast<size_t>(count));
            Measure(font, text, count, measures.cumulative.data());
        }
        double f = em / kReferenceEm;
        for (int i = 0; i < count; ++i)
            cumulative[i] = measures.cumulative[i] * f;
    }

    // The cache key of a text in a font, made in a buffer kept for it: texts are measured one
    // after another in few fonts, so the font's part is made again only when the font changes.
    std::string& TextKey(const LOGFONT& font, const char* text, int count)
    {
        // These tests must cover everything FontKey reads from the font, with the same limit of
        // 500. An ingredient added there but not compared here would leave the previous font's key
        // in use.
        const bool bold = font.lfWeight > 500;
        const bool italic = font.lfItalic != 0;
        if (!m_hasFontKey || bold != m_keyBold || italic != m_keyItalic ||
            std::strncmp(font.lfFaceName, m_keyFace, LF_FACESIZE) != 0)
        {
            m_fontKey = FontKey(font);
            std::memcpy(m_keyFace, font.lfFaceName, LF_FACESIZE);
            m_keyBold = bold;
            m_keyItalic = italic;
            m_hasFontKey = true;
        }
        // The returned string is this shared buffer, overwritten by the next call; assigning into
        // it reuses its memory.
        m_textKey.assign(m_fontKey);
        m_textKey.append(text, static_cast<size_t>(count));
        return m_textKey;
    }

    // What is known of a text in a font at the reference size: its width (negative until asked)
    // and the positions after each character (empty until asked).
    struct CTextMeasures
    {
        double width = -1;
        std::vector<double> cumulative;
    };

    // The entry of a text, made when it is new. A text drawn is measured whole and then by its
    // characters, one right after the other, so the entry asked for last is kept at hand.
    CTextMeasures& Find(const LOGFONT& font, const char* text, int count)
    {
        std::string& key = TextKey(font, text, count);
        // This saves the hash lookup when the same text is asked for twice running, as when Width
        // is followed by Advances.
        if (m_last && key == m_lastKey)
            return *m_last;
        auto it = m_texts.find(key);
        if (it == m_texts.end())
        {
            if (m_texts.size() > kMaxCachedWidths)
            {
                m_texts.clear();
                // Clearing destroys the entry m_last points to, so the pointer has to go with it.
                m_last = nullptr;
            }
            it = m_texts.emplace(key, CTextMeasures()).first;
        }
        // A copy is needed because the key itself lives in m_textKey, which the next call
        // overwrites before comparing.
        m_lastKey.assign(key);
        m_last = &it->second;
        return *m_last;
    }

    bool m_hasFontKey = false;
    char m_keyFace[LF_FACESIZE] = {};
    bool m_keyBold = false;
    bool m_keyItalic = false;
    std::string m_fontKey;
    std::string m_textKey;

    // Positions at the reference size.
    void Measure(const LOGFONT& font, const char* text, int count, double* cumulative)
    {
        std::string utf8 = FontTextToUtf8(font, std::string_view(text, count));
        std::vector<int> offsets = Utf8Offsets(font, text, count);
        PangoLayout* layout = CreateTextLayout(font, kReferenceEm, utf8, false);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        double f = 1.0 / PANGO_SCALE;
        // The position after a character is the left edge of the next one. For "abc" the first two
        // entries are the edges of b and c, and the last, which has no successor, is the layout's
        // whole width.
        for (int i = 0; i + 1 < count; ++i)
        {
            PangoRectangle pos;
            pango_layout_index_to_pos(layout, offsets[i + 1], &pos);
            cumulative[i] = pos.x * f;
        }
        cumulative[count - 1] = logical.width * f;
        g_object_unref(layout);
        // Keep the positions monotonic even where the shaper reorders.
        for (int i = 1; i < count; ++i)
            if (cumulative[i] < cumulative[i - 1])
                cumulative[i] = cumulative[i - 1];
    }

public:
    // A positive height is a cell height, a negative one a character height, as in LOGFONT. The
    // answer 0 means that no raster size applies: another face, height 0, or a request too large.
    // No lock is taken, as no shared state is touched.
    double RasterFaceEm(const LOGFONT& font, double deviceHeight) override
    {
        // The raster sizes of the face at 96 dpi: 8, 10, 12, 14, 18 and 24 points.
        struct RasterSize
        {
            double cell;
            double em;
        };
        static constexpr RasterSize kSizes[] = {{13, 11}, {16, 13}, {20, 16}, {24, 19}, {29, 24}, {37, 32}};
        if (CompareNoCase1252(font.lfFaceName, "MS Sans Serif") != 0 || deviceHeight == 0)
            return 0;
        const bool cell = deviceHeight > 0;
        const double wanted = cell ? deviceHeight : -deviceHeight;
        const RasterSize& largest = kSizes[std::size(kSizes) - 1];
        // The limit is one unit past the largest size: a height of -32.9 still gives 32, while -33
        // gives 0.
        if (wanted >= (cell ? largest.cell : largest.em) + 1)
            return 0;
        // Requests below the smallest size get the smallest.
        double em = kSizes[0].em;
        // The last size that fits wins, so the table must stay in ascending order. A height of -14
        // passes 11 and 13 but not 16, and gives 13; a cell of 15.6 reaches 16 through the half
        // unit of tolerance and also gives 13.
        for (const RasterSize& size : kSizes)
            if ((cell ? size.cell : size.em) <= wanted + 0.5)
                em = size.em;
        return em;
    }

    CString ActualFace(const LOGFONT& font) override
    {
        // An empty name becomes Arial, which has an alias and so returns at once.
        CString face = font.lfFaceName[0] ? CString(font.lfFaceName) : CString("Arial");
        if (FindAlias(face))
            return face;
        const std::lock_guard<std::recursive_mutex> hold(m_lock);
        auto it = m_faces.find(face.str());
        if (it != m_faces.end())
            return it->second;
        CString actual = face;
        std::string utf8 = AnsiToUtf8(face.view());
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
        // FcFontMatch expects both substitutions to have been applied to the pattern beforehand.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match)
        {
            FcChar8* family = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
            {
                // The family string belongs to the match, so it is converted to a string of its
                // own before the match is destroyed.
                CString found = Utf8ToAnsi(reinterpret_cast<const char*>(family));
                // When only the case differs, the caller's spelling is kept.
                if (CompareNoCase1252(found.view(), face.view()) != 0)
                    actual = found;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        // Stored even when nothing matched, so that a face costs one query at most.
        m_faces.emplace(face.str(), actual);
        return actual;
    }

private:
    // Pages may be recorded on several threads at once: the caches and the measuring context
    // are used by one at a time.
    std::recursive_mutex m_lock;
    // Keyed by FontKey, with values at the reference size.
    std::unordered_map<std::string, CFontMetricsD> m_metrics;
    // Nodes stay where they are when the table grows: m_last points into it until a clear.
    std::unordered_map<std::string, CTextMeasures> m_texts;
    std::string m_lastKey;
    CTextMeasures* m_last = nullptr;
    // Keyed by the face as requested, so spellings that differ in case have separate entries.
    std::map<std::string, CString> m_faces;
};

// Every character is half the character height wide; the cell is 1.2 character heights with
// the extra fifth as internal leading above and a descent of a fifth below the ascent.
class CFixedFontEngine : public CFontEngine
{
public:
    void Metrics(const LOGFONT&, double em, CFontMetricsD& m) override
    {
        m.ascent = em;
        m.descent = em / 5;
        m.externalLeading = 0;
        m.aveCharWidth = em / 2;
        m.maxCharWidth = em;
    }
    void Advances(const LOGFONT&, double em, const char*, int count, double* cumulative) override
    {
        // At a character height of 10 three characters end at 5, 10 and 15, the last equal to what
        // Width answers.
        for (int i = 0; i < count; ++i)
            cumulative[i] = (i + 1) * em / 2;
    }
    double Width(const LOGFONT&, double em, const char*, int count) override { return count * em / 2; }
    double AdvancesAndWidth(const LOGFONT&, double em, const char*, int count, double* cumulative) override
    {
        for (int i = 0; i < count; ++i)
            cumulative[i] = (i + 1) * em / 2;
        return count * em / 2;
    }
    CString ActualFace(const LOGFONT& font) override
    {
        return font.lfFaceName[0] ? CString(font.lfFaceName) : CString("Arial");
    }
};

}  // namespace

// Marlett's bytes are symbol codes, so five of them are mapped by hand to similar Unicode
// characters; its other bytes are read as code page 1252, like those of every other face.
char32_t FontCharToUnicode(const LOGFONT& font, unsigned char c)
{
    if (IsMarlett(font))
    {
        switch (c)
        {
        case '3': return U'\u25C4';  // left-pointing triangle
        case '4': return U'\u25BA';  // right-pointing triangle
        case '5': return U'\u25B2';  // up-pointing triangle
        case '6': return U'\u25BC';  // down-pointing triangle
        case 'r': return U'\u00D7';  // close
        default: break;
        }
    }
    return Cp1252ToUnicode(c);
}

std::string FontTextToUtf8(const LOGFONT& font, std::string_view text)
{
    if (!IsMarlett(font))
        return AnsiToUtf8(text);
    std::string utf8;
    // Three bytes per character is the upper bound, so the string does not grow in the loop.
    utf8.reserve(text.size() * 3);
    for (unsigned char c : text)
    {
        char32_t cp = FontCharToUnicode(font, c);
        if (cp < 0x80)
            utf8 += static_cast<char>(cp);
        else if (cp < 0x800)
        {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            // Marlett's '3', U+25C4, becomes E2 97 84.
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return utf8;
}

// Null and empty names get the sans family; a name without an alias passes through unchanged,
// leaving the choice of a substitute to the font system.
CString FamilyForFace(const char* face)
{
    if (!face || !*face)
        return "Liberation Sans";
    if (const FaceAlias* a = FindAlias(face))
        return a->family;
    return face;
}

PangoContext* GetMeasuringPangoContext()
{
    // Built once, on the first call, and kept for the life of the process; callers must not
    // release it. No lock is taken here for its later use: the Pango engine holds its own around
    // measuring.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* c = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinted metrics or outlines would make widths depend on the size, and measurements taken
        // at 1000 could no longer be scaled.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        // Rounding would snap glyphs to whole units and break the same proportionality.
        pango_context_set_round_glyph_positions(c, FALSE);
        // A fixed language keeps font choice and shaping independent of the process's locale.
        pango_context_set_language(c, pango_language_from_string("sv-se"));
        return c;
    }();
    return context;
}

// The caller owns the description and frees it.
PangoFontDescription* CreatePangoFontDescription(const LOGFONT& font, double em)
{
    PangoFontDescription* desc = pango_font_description_new();
    std::string family = AnsiToUtf8(FamilyForFace(font.lfFaceName).view());
    pango_font_description_set_family(desc, family.c_str());
    // In a LOGFONT weight 0 means no preference, taken here as normal; other values are held
    // within Pango's range of 100 to 1000.
    int weight = font.lfWeight == 0 ? 400 : font.lfWeight;
    if (weight < 100)
        weight = 100;
    if (weight > 1000)
        weight = 1000;
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(desc, font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    double size = em * PANGO_SCALE;
    if (size < 1)
        size = 1;
    if (size > 1e8)
        size = 1e8;
    // An absolute size is in device units, not points, so no resolution enters into it. The limits
    // above keep a zero, negative or huge height within what can be passed on.
    pango_font_description_set_absolute_size(desc, size);
    return desc;
}

// The caller owns the layout and releases it with g_object_unref. Measuring passes false for
// decorations, which lets fonts differing only in underline or strikeout share cache entries.
PangoLayout* CreateTextLayout(const LOGFONT& font, double em, const std::string& utf8, bool decorations)
{
    PangoLayout* layout = pango_layout_new(GetMeasuringPangoContext());
    PangoFontDescription* desc = CreatePangoFontDescription(font, em);
    pango_layout_set_font_description(layout, desc);
    // The layout has made its own copy by now.
    pango_font_description_free(desc);
    PangoAttrList* attrs = pango_attr_list_new();
    // Without kerning and ligatures each character keeps its own advance, so there is a separate
    // position to read after every one.
    pango_attr_list_insert(attrs, pango_attr_font_features_new("kern 0, liga 0, clig 0"));
    if (decorations && font.lfUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (decorations && font.lfStrikeOut)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    // Line breaks in the text are then treated as ordinary characters, and the extents stay those
    // of a single line.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

// One instance serves the whole process, so all callers share its caches and its lock.
CFontEngine& GetPangoFontEngine()
{
    static CPangoFontEngine engine;
    return engine;
}

CFontEngine& GetFixedFontEngine()
{
    static CFixedFontEngine engine;
    return engine;
}
