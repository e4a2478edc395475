/*
 * Finds the bytes of a layout and unpacks them into a RawLayout. Lookup prefers bytes registered
 * at run time over the compiled table. Parsing checks the lengths first, then each cell's font and
 * text offsets, and hands over the result only when all cells pass, so that Text can later return
 * plain C strings from the shared text area.
 */
#include "schedules/framework/layout/LayoutResource.h"

#include "schedules/framework/layout/LayoutContext.h"

#include <cstring>

const char* RawLayout::Text(int offset) const
{
    return offset >= 0 && static_cast<size_t>(offset) < texts.size() ? texts.data() + offset : "";
}

bool FindLayoutResource(int id, const unsigned char*& bytes, size_t& size)
{
    if (id < kFirstLayoutId || id > kLastLayoutId)
        return false;
    const auto& registered = GetLayoutContext().resources;
    if (auto it = registered.find(id); it != registered.end()) {
        // The pointer goes into the registered entry itself, so replacing or removing that id ends
        // its use.
        bytes = it->second.data();
        size = it->second.size();
        return true;
    }
    for (size_t i = 0; i < g_CompiledLayoutCount; ++i) {
        if (g_CompiledLayouts[i].id == id) {
            bytes = g_CompiledLayouts[i].bytes;
            size = g_CompiledLayouts[i].size;
            return true;
        }
    }
    return false;
}

void RegisterLayoutResource(int id, std::vector<unsigned char> bytes)
{
    auto& registered = GetLayoutContext().resources;
    // Removing an entry lets a compiled layout with the same id be found again.
    if (bytes.empty())
        registered.erase(id);
    else
        registered[id] = std::move(bytes);
}

namespace {

unsigned U16(const unsigned char* p)
{
    return static_cast<unsigned>(p[0] | p[1] << 8);
}

// The 16-bit step restores the sign: bytes FF FF give -1, not 65535.
int S16(const unsigned char* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(U16(p)));
}

// A text offset names a text when it lies in the area and a zero follows it there.
bool IsTextOffset(const std::vector<char>& texts, int offset)
{
    if (offset < 0 || static_cast<size_t>(offset) >= texts.size())
        return false;
    return std::memchr(texts.data() + offset, 0, texts.size() - static_cast<size_t>(offset)) != nullptr;
}

} // namespace

bool ParseLayoutResource(const unsigned char* bytes, size_t size, RawLayout& out)
{
    if (!bytes || size < 16)
        return false;
    const size_t textSize = U16(bytes + 12);
    if (size < 16 + textSize)
        return false;
    const size_t count = U16(bytes + kLayoutHeaderBytes + textSize);
    // The 16 covers the header and the two-byte cell count behind the texts. With 4 text bytes and
    // 2 cells the size must be 16 + 4 + 42 = 62.
    if (size != 16 + textSize + kLayoutCellBytes * count)
        return false;
    RawLayout raw;
    raw.newPage = U16(bytes) == 1;
    raw.footer = U16(bytes + 2) == 1;
    raw.texts.assign(bytes + kLayoutHeaderBytes, bytes + kLayoutHeaderBytes + textSize);
    raw.cells.reserve(count);
    const unsigned char* p = bytes + 16 + textSize;
    for (size_t i = 0; i < count; ++i, p += kLayoutCellBytes) {
        RawLayoutCell c;
        c.left = S16(p);
        // Vertical edges are unsigned and reach 65535, while horizontal ones may be negative.
        c.top = static_cast<int>(U16(p + 2));
        c.right = S16(p + 4);
        c.bottom = static_cast<int>(U16(p + 6));
        c.sectionCode = p[8];
        const unsigned bits = U16(p + 9);
        c.kind = static_cast<int>(bits & 0xF);
        c.fillCode = static_cast<int>((bits >> 4) & 3);
        c.type = static_cast<int>((bits >> 6) & 0xF);
        c.fontIndex = static_cast<int>((bits >> 10) & 0x1F);
        c.controlId = S16(p + 11);
        c.lineFlags = U16(p + 13);
        c.alignFlags = p[15];
        c.printFlags = p[16];
        c.text1 = S16(p + 17);
        c.text2 = S16(p + 19);
        // Five bits can hold fonts up to 31, so the range needs its own test.
        if (c.fontIndex >= kLayoutFontCount || !IsTextOffset(raw.texts, c.text1) || !IsTextOffset(raw.texts, c.text2))
            return false;
        raw.cells.push_back(c);
    }
    out = std::move(raw);
    return true;
}
