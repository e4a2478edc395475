/*
 * Finds bitmaps, icons and menu templates by number or name and turns them into the gui layer's
 * objects. KeyOf reduces both ways of naming to one string key; bitmap and menu lookups ask a
 * table filled at run time before the embedded one, so a registered entry hides an embedded one of
 * the same key. Icons come from the embedded table alone and are cached by key and size. Menu text
 * passes through ParseMenuTemplates into a tree of items, which FillMenuFromTemplate walks to
 * build the real menu. Pointers returned by the find functions point into these tables, so they
 * last only as long as the entry does.
 */
#include "platform/gui/Resources.h"

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/EmbeddedResources.h"
#include "platform/gui/WndImpl.h"
#include "platform/text/CodePage.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// A resource key: the number, or the name in upper case.
std::string KeyOf(const char* nameOrId)
{
    // Null gives the empty key, which the loaders treat as no resource. MAKEINTRESOURCE(0) is the
    // same null pointer, so number 0 cannot be looked up here.
    if (!nameOrId)
        return std::string();
    // Number 54 becomes "#54". The string "#54" gives the same key, so a numbered resource can
    // also be reached by that spelling.
    if (IsIntResource(nameOrId))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(nameOrId));
    std::string k = nameOrId;
    // Only a to z are folded, independent of the locale; other bytes must match exactly.
    for (char& c : k)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return k;
}

std::string KeyOfEmbedded(const EmbeddedResource& r)
{
    // A negative id marks an entry that goes by its name; the result must have the same form as
    // KeyOf's or FindEmbedded cannot match it.
    return r.id >= 0 ? "#" + std::to_string(r.id) : KeyOf(r.name);
}

// The map is built on the first call, so registering works even while other static objects are
// still being initialised.
std::map<std::string, std::vector<uint8_t>>& RegisteredBitmaps()
{
    static std::map<std::string, std::vector<uint8_t>> m;
    return m;
}

// A linear scan in table order: with two entries of the same kind and key, the first one wins. The
// kind is compared with case, the key is already folded.
const EmbeddedResource* FindEmbedded(const char* kind, const std::string& key)
{
    int count = 0;
    const EmbeddedResource* table = GetEmbeddedResources(&count);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(table[i].kind, kind) == 0 && KeyOfEmbedded(table[i]) == key)
            return &table[i];
    return nullptr;
}

// The map owns the icons and the handles given out are its raw pointers. No code here erases an
// entry, which is what lets callers keep an HICON without releasing it.
std::map<std::string, std::unique_ptr<HICON__>>& Icons()
{
    static std::map<std::string, std::unique_ptr<HICON__>> m;
    return m;
}

// ---- Menu text ----------------------------------------------------------------------------------

using MenuToken = TemplateToken;

// Accepts decimal 0 to 65535 and leaves value alone on failure. Five characters at most keep v at
// 99999 or below, so it cannot overflow: "65535" passes, "65536" fails the range test and "000054"
// fails on its length.
bool ParseNumber(const std::string& text, UINT& value)
{
    if (text.empty() || text.size() > 5)
        return false;
    unsigned long v = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<unsigned long>(c - '0');
    }
    if (v > 0xFFFF)
        return false;
    value = static_cast<UINT>(v);
    return true;
}

// Adds the flag words from index from onwards to flags, in whatever order they come; a repeated
// flag changes nothing. A quoted flag is refused, since only bare words count.
bool ParseFlags(const std::vector<MenuToken>& tokens, size_t from, UINT& flags, std::string& error)
{
    for (size_t i = from; i < tokens.size(); ++i)
    {
        const std::string& t = tokens[i].text;
        if (tokens[i].kind != TemplateToken::Word)
        {
            error = "unexpected text";
            return false;
        }
        if (t == "GRAYED")
            flags |= MF_GRAYED;
        else if (t == "DISABLED")
            flags |= MF_DISABLED;
        else if (t == "CHECKED")
            flags |= MF_CHECKED;
        else if (t == "OWNERDRAW")
            flags |= MF_OWNERDRAW;
        else
        {
            error = "unknown flag " + t;
            return false;
        }
    }
    return true;
}

// Appends the items in order and calls itself for each popup. Trees made by ParseMenuTemplates are
// at most kMaxMenuDepth levels deep, which bounds the recursion.
bool FillFrom(wxMenu* menu, const std::vector<MenuTemplateItem>& items, CMenu& wrapper)
{
    for (const MenuTemplateItem& item : items)
    {
        switch (item.kind)
        {
        case MenuTemplateItem::Separator:
            wrapper.AppendMenu(MF_SEPARATOR);
            break;
        case MenuTemplateItem::Item:
            wrapper.AppendMenu(MF_STRING | item.flags, item.id, item.text);
            break;
        case MenuTemplateItem::Popup: {
            CMenu sub;
            sub.CreatePopupMenu();
            if (!FillFrom(sub.GetWx(), item.items, sub))
                return false;
            // The popup is complete before it joins its parent. Detach takes the handle away from
            // the local wrapper, so the submenu does not go with sub at the end of this block.
            wrapper.AppendMenu(MF_POPUP | item.flags, reinterpret_cast<UINT_PTR>(sub.Detach()), item.text);
            break;
        }
        }
    }
    (void)menu;
    return true;
}

std::map<UINT, MenuTemplate>& RegisteredMenus()
{
    static std::map<UINT, MenuTemplate> m;
    return m;
}

// The embedded menu texts, read on first use.
std::map<UINT, MenuTemplate>& EmbeddedMenus()
{
    // The lambda runs once and later calls reuse the map, so the texts are parsed a single time.
    static std::map<UINT, MenuTemplate> m = [] {
        std::map<UINT, MenuTemplate> out;
        int count = 0;
        const EmbeddedResource* table = GetEmbeddedResources(&count);
        for (int i = 0; i < count; ++i)
        {
            if (std::strcmp(table[i].kind, "menu") != 0)
                continue;
            std::vector<MenuTemplate> menus;
            CString error;
            // Parsing is all or nothing for each text: one that fails adds none of its menus, and
            // the loop goes on with the next. If two menus share an id, the later one replaces the
            // earlier.
            if (ParseMenuTemplates(std::string_view(reinterpret_cast<const char*>(table[i].data), table[i].size), menus, error))
                for (MenuTemplate& t : menus)
                    out[t.id] = std::move(t);
        }
        return out;
    }();
    return m;
}

} // namespace

// ---- Bitmaps ------------------------------------------------------------------------------------

bool FindBitmapResource(const char* nameOrId, const uint8_t** data, size_t* size)
{
    // The bytes stay owned by the table. Those of a registered bitmap are valid until its key is
    // registered again or the registrations are cleared, so a caller that needs them longer must
    // copy them.
    std::string key = KeyOf(nameOrId);
    if (key.empty())
        return false;
    auto& r = RegisteredBitmaps();
    if (auto it = r.find(key); it != r.end())
    {
        *data = it->second.data();
        *size = it->second.size();
        return true;
    }
    if (const EmbeddedResource* e = FindEmbedded("bitmap", key))
    {
        *data = e->data;
        *size = e->size;
        return true;
    }
    return false;
}

// Decodes the picture anew on every call and makes a separate bitmap each time. Detach passes the
// handle to the caller, who must release it.
HBITMAP LoadBitmap(void*, const char* nameOrId)
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    CBitmapBits bits;
    if (!FindBitmapResource(nameOrId, &data, &size) || !DecodeImageData(data, size, bits))
        return nullptr;
    CBitmap bitmap;
    if (!bitmap.CreateFromBits(bits))
        return nullptr;
    return static_cast<HBITMAP>(bitmap.Detach());
}

BOOL LoadBitmapResource(CBitmap& bitmap, UINT id)
{
    HBITMAP h = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
    if (!h)
        return FALSE;
    // If the wrapper does not take the handle, nobody else owns it, so it is released here rather
    // than leaked.
    if (!bitmap.Attach(h))
    {
        GdiRelease(h);
        return FALSE;
    }
    return TRUE;
}

// Copies the bytes, replacing an earlier entry of the same key. Null data is accepted only with
// size 0; such an empty entry still counts as found and hides the embedded bitmap.
void RegisterBitmapResource(const char* nameOrId, const uint8_t* data, size_t size)
{
    std::string key = KeyOf(nameOrId);
    if (!key.empty() && (data || size == 0))
        RegisteredBitmaps()[key] = std::vector<uint8_t>(data, data + size);
}

void UnregisterBitmapResources()
{
    RegisteredBitmaps().clear();
}

// ---- Icons --------------------------------------------------------------------------------------

HICON LoadImage(void*, const char* nameOrId, UINT type, int width, int height, UINT)
{
    if (type != IMAGE_ICON)
        return nullptr;
    std::string key = KeyOf(nameOrId);
    const EmbeddedResource* e = key.empty() ? nullptr : FindEmbedded("icon", key);
    CBitmapBits bits;
    // The picture is decoded before the cache is asked, because its own size is needed to complete
    // the key when width or height is 0.
    if (!e || !DecodeImageData(e->data, e->size, bits))
        return nullptr;
    // Each side falls back on its own: a 48 by 48 picture asked for as 16 by 0 becomes 16 by 48.
    if (width <= 0)
        width = bits.width;
    if (height <= 0)
        height = bits.height;
    // The key holds the final size, for example "#128@32x32". A request for 0 by 0 of a 32 by 32
    // picture therefore shares its icon with an explicit request for 32 by 32.
    std::string cacheKey = key + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto& icons = Icons();
    if (auto it = icons.find(cacheKey); it != icons.end())
        return it->second.get();
    auto icon = std::make_unique<HICON__>();
    icon->resourceId = IsIntResource(nameOrId) ? static_cast<int>(reinterpret_cast<uintptr_t>(nameOrId)) : 0;
    icon->width = width;
    icon->height = height;
    icon->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Nearest-pixel scaling; black is the icons' transparent colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Integer division rounds down, so the source index stays inside the picture: going
            // from 32 to 16 pixels, x = 5 reads column 10 and x = 15 reads column 30. The mask
            // drops the source's alpha byte before the test for black.
            uint32_t p = bits.pixels[static_cast<size_t>(y * bits.height / height) * static_cast<size_t>(bits.width) +
                                     static_cast<size_t>(x * bits.width / width)] & 0xFFFFFF;
            icon->pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = p ? (0xFF000000u | p) : 0;
        }
    // The raw pointer must be taken before the move, which leaves icon empty.
    HICON h = icon.get();
    icons.emplace(cacheKey, std::move(icon));
    return h;
}

HICON LoadIcon(void* instance, const char* nameOrId)
{
    return LoadImage(instance, nameOrId, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
}

BOOL DestroyIcon(HICON icon)
{
    return icon ? TRUE : FALSE;  // icons stay with the program for its whole run
}

// Stock cursors share the icon type but carry only a cursor number and no pixels, so they are
// turned away. Each output pointer may be null when that value is not wanted.
bool GetIconPixels(HICON icon, int* width, int* height, std::vector<uint32_t>* pixels)
{
    if (!icon || icon->cursorNumber)
        return false;
    if (width)
        *width = icon->width;
    if (height)
        *height = icon->height;
    if (pixels)
        *pixels = icon->pixels;
    return true;
}

// Prefers the small icon and falls back to the big one. Windows that are not top level, and icons
// without pixels, leave the window's icon as it was.
void ApplyWindowIcon(WndData& d)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(d.wx);
    HICON icon = d.smallIcon ? d.smallIcon : d.bigIcon;
    if (!top || !icon || icon->pixels.empty())
        return;
    wxImage image(icon->width, icon->height);
    // The image needs an alpha channel before SetAlpha may write to it.
    image.InitAlpha();
    for (int y = 0; y < icon->height; ++y)
        for (int x = 0; x < icon->width; ++x)
        {
            // Pixels are 0xAARRGGBB, and each cast keeps the low byte after the shift: 0xFF336699
            // gives red 0x33, green 0x66, blue 0x99 and alpha 0xFF.
            uint32_t p = icon->pixels[static_cast<size_t>(y) * static_cast<size_t>(icon->width) + static_cast<size_t>(x)];
            image.SetRGB(x, y, static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                         static_cast<unsigned char>(p));
            image.SetAlpha(x, y, static_cast<unsigned char>(p >> 24));
        }
    wxIcon wxicon;
    wxicon.CopyFromBitmap(wxBitmap(image));
    top->SetIcon(wxicon);
}

// ---- Menus --------------------------------------------------------------------------------------

bool ParseMenuTemplates(std::string_view source, std::vector<MenuTemplate>& out, CString& error)
{
    // Menus collect here and reach out only after the whole source has parsed, so a failure
    // halfway adds nothing.
    std::vector<MenuTemplate> result;
    // The open menu and the chain of open popups.
    MenuTemplate* current = nullptr;
    // A stack of the lists being filled, the menu's own at the bottom and the innermost popup's at
    // the back. The raw pointers stay valid because only the back list grows while others are
    // open, and result grows only when no menu is open. Appending to an outer list earlier could
    // move the popup that an inner pointer refers to.
    std::vector<std::vector<MenuTemplateItem>*> open;
    // Counts over all menus in the source together, popups and separators included.
    int entries = 0;
    int lineNo = 0;
    size_t pos = 0;
    auto fail = [&](const std::string& what) {
        error.Format("line %d: %s", lineNo, what.c_str());
        return false;
    };
    // The comparison includes the end position, so empty source and source ending in a line break
    // are read as having one last empty line.
    while (pos <= source.size())
    {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::vector<MenuToken> tokens;
        std::string why;
        if (!TokenizeTemplateLine(line, tokens, why))
            return fail(why);
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        if (tokens.empty() || tokens[0].text.rfind("#", 0) == 0 || tokens[0].text.rfind("//", 0) == 0)
        {
            if (end == source.size())
                break;
            continue;
        }
        const std::string& word = tokens[0].text;
        if (word == "MENU")
        {
            if (current)
                return fail("MENU inside a menu");
            UINT id = 0;
            if (tokens.size() != 2 || !ParseNumber(tokens[1].text, id))
                return fail("MENU needs a number");
            result.push_back(MenuTemplate{id, {}});
            current = &result.back();
            open.assign(1, &current->items);
        }
        else if (!current)
            return fail("statement outside a menu");
        else if (word == "END")
        {
            // Closes the innermost open list. open is never empty here, since current is set
            // exactly while a menu's list is on the stack; popping that last list closes the menu.
            open.pop_back();
            if (open.empty())
                current = nullptr;
        }
        else if (word == "POPUP" || word == "MENUITEM")
        {
            if (++entries > kMaxMenuEntries)
                return fail("too many entries");
            MenuTemplateItem item;
            size_t flagsFrom = 0;
            if (word == "POPUP")
            {
                if (tokens.size() < 2 || tokens[1].kind != TemplateToken::String)
                    return fail("POPUP needs a text");
                // The menu's own list counts as the first level, so with a limit of 8 popups can
                // nest seven deep.
                if (static_cast<int>(open.size()) >= kMaxMenuDepth)
                    return fail("popups nested too deep");
                item.kind = MenuTemplateItem::Popup;
                item.text = tokens[1].text.c_str();
                flagsFrom = 2;
            }
            else if (tokens.size() == 2 && tokens[1].text == "SEPARATOR" && tokens[1].kind == TemplateToken::Word)
            {
                // Taken only for exactly two words. "MENUITEM SEPARATOR GRAYED" goes to the branch
                // below and fails there, because SEPARATOR is not a number.
                item.kind = MenuTemplateItem::Separator;
                flagsFrom = 2;
            }
            else
            {
                if (tokens.size() < 3 || !ParseNumber(tokens[1].text, item.id) || tokens[2].kind != TemplateToken::String)
                    return fail("MENUITEM needs a number and a text");
                item.text = tokens[2].text.c_str();
                flagsFrom = 3;
            }
            if (static_cast<int>(item.text.GetLength()) > kMaxMenuText)
                return fail("text too long");
            if (!ParseFlags(tokens, flagsFrom, item.flags, why))
                return fail(why);
            open.back()->push_back(std::move(item));
            // Both the kind and the list pointer are read from the stored entry: item has been
            // moved from, and its own list would vanish at the end of this block.
            if (open.back()->back().kind == MenuTemplateItem::Popup)
                open.push_back(&open.back()->back().items);
        }
        else
            return fail("unknown statement " + word);
        if (end == source.size())
            break;
    }
    if (current)
        return fail("menu without END");
    for (MenuTemplate& t : result)
        out.push_back(std::move(t));
    return true;
}

// The pointer leads into a map: registering the same id again changes what it shows, and clearing
// the registrations ends it for a registered menu.
const MenuTemplate* FindMenuTemplate(UINT id)
{
    auto& r = RegisteredMenus();
    if (auto it = r.find(id); it != r.end())
        return &it->second;
    auto& e = EmbeddedMenus();
    if (auto it = e.find(id); it != e.end())
        return &it->second;
    return nullptr;
}

void RegisterMenuTemplate(const MenuTemplate& menu)
{
    RegisteredMenus()[menu.id] = menu;
}

void UnregisterMenuTemplates()
{
    RegisteredMenus().clear();
}

// The menu must already exist, for example through CreatePopupMenu. Entries are appended, so what
// the menu held before stays in front of them.
BOOL FillMenuFromTemplate(CMenu& menu, const MenuTemplate& menuTemplate)
{
    if (!menu.GetWx())
        return FALSE;
    return FillFrom(menu.GetWx(), menuTemplate.items, menu) ? TRUE : FALSE;
}
