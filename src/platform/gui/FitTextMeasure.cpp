/*
 * Measures text widths in pixels on a window's device context and remembers the results per font.
 * A caller gets a handle from FontHandle and selects it with UseFont, which must come before
 * CharHeight or a non-empty Estimate, since both read the current font's tables. Extent measures
 * the whole text anew at each call, while Estimate adds up remembered steps and asks the device
 * context only for characters and pairs not met before.
 */
#include "platform/gui/FitTextMeasure.h"

#include "platform/gui/WxText.h"

#include <wx/dcclient.h>
#include <wx/font.h>

#include <array>
#include <climits>
#include <cstdint>

namespace {

constexpr int kUnknown = INT_MIN;
constexpr int16_t kUnknownPair = INT16_MIN;

} // namespace

struct CFitTextMeasure::Impl
{
    explicit Impl(wxWindow* window) : dc(window) {}

    struct Metrics
    {
        wxFont font;
        int charHeight = kUnknown;
        std::array<int, 256> advance;
        // What a pair of characters measures beyond its two advances, by (first << 8 | second).
        std::vector<int16_t> pairs;
        // Advance plus pair, by the same index: the cheap width's one look-up a character.
        std::vector<int> steps;
        Metrics() { advance.fill(kUnknown); }
    };

    wxClientDC dc;
    // Held by pointer so that current stays valid when the vector grows.
    std::vector<std::unique_ptr<Metrics>> fonts;
    Metrics* current = nullptr;

    int Advance(unsigned char c)
    {
        int& a = current->advance[c];
        if (a == kUnknown)
        {
            const char text[1] = {static_cast<char>(c)};
            a = dc.GetTextExtent(ToWx(CString(text, 1))).x;
        }
        return a;
    }
    // With advances of 10 and 10 and "AV" measuring 18 together, the pair is -2, stored at 0x4156.
    // The table is made at the font's first pair.
    int Pair(unsigned char first, unsigned char second)
    {
        if (current->pairs.empty())
            current->pairs.assign(65536, kUnknownPair);
        int16_t& p = current->pairs[(static_cast<size_t>(first) << 8) | second];
        if (p == kUnknownPair)
        {
            const char text[2] = {static_cast<char>(first), static_cast<char>(second)};
            const int both = dc.GetTextExtent(ToWx(CString(text, 2))).x;
            const int extra = both - Advance(first) - Advance(second);
            // The clamp keeps the value inside 16 bits and away from kUnknownPair, so a measured
            // pair is never taken for an unmeasured one.
            p = static_cast<int16_t>(std::max(-30000, std::min(30000, extra)));
        }
        return p;
    }
};

CFitTextMeasure::CFitTextMeasure(wxWindow* window) : m(std::make_unique<Impl>(window)) {}

CFitTextMeasure::~CFitTextMeasure() = default;

// Equal fonts share one handle. It is an index into a list that only grows, so it stays good as
// long as this object lives.
int CFitTextMeasure::FontHandle(const wxFont& font)
{
    for (size_t i = 0; i < m->fonts.size(); ++i)
        if (m->fonts[i]->font == font)
            return static_cast<int>(i);
    auto metrics = std::make_unique<Impl::Metrics>();
    metrics->font = font;
    m->fonts.push_back(std::move(metrics));
    return static_cast<int>(m->fonts.size() - 1);
}

// The handle must come from FontHandle of this same object; its range is not checked.
void CFitTextMeasure::UseFont(int handle)
{
    Impl::Metrics* wanted = m->fonts[static_cast<size_t>(handle)].get();
    if (wanted == m->current)
        return;
    m->current = wanted;
    m->dc.SetFont(wanted->font);
}

int CFitTextMeasure::Extent(const wxString& text)
{
    return text.empty() ? 0 : m->dc.GetTextExtent(text).x;
}

int CFitTextMeasure::Extent(std::string_view cp1252Text)
{
    return Extent(ToWx(CString(cp1252Text)));
}

int CFitTextMeasure::CharHeight()
{
    int& h = m->current->charHeight;
    if (h == kUnknown)
        h = m->dc.GetCharHeight();
    return h;
}

// Answers -1 for a line with a control character. With the numbers above and "VA" also at -2,
// "AVA" gives 10 + 8 + 8 = 26.
int CFitTextMeasure::Estimate(std::string_view line)
{
    if (line.empty())
        return 0;
    Impl::Metrics& font = *m->current;
    if (font.steps.empty())
        font.steps.assign(65536, kUnknown);
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    unsigned char previous = p[0];
    if (previous < 0x20 || previous == 0x7f)
        return -1;
    long long width = m->Advance(previous);
    for (size_t i = 1; i < line.size(); ++i)
    {
        const unsigned char c = p[i];
        // One step: the character's advance with what it makes of the pair with the one
        // before it.
        int& step = font.steps[(static_cast<size_t>(previous) << 8) | c];
        if (step == kUnknown)
        {
            // Testing only unknown steps is enough: a step to a control character is never stored,
            // so it comes back here each time.
            if (c < 0x20 || c == 0x7f)
                return -1;
            step = m->Advance(c) + m->Pair(previous, c);
        }
        width += step;
        previous = c;
    }
    // The floor of 0 keeps a real width apart from the -1 answer.
    return static_cast<int>(std::max(0LL, std::min<long long>(width, INT_MAX / 2)));
}
