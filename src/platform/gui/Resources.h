#pragma once

// The program's pictures, icons and menus by name or number, as the build embedded them from
// resources/bitmaps, resources/icons and resources/menus; tests register their own beside them.
//
// The menu text form (UTF-8), one statement a line ('#' or '//' starts a comment line):
//
//   MENU 54
//   POPUP "&Arkiv"
//       MENUITEM 57601 "&Öppna..."
//       MENUITEM SEPARATOR
//       MENUITEM 57602 "S&para" GRAYED
//   END
//   MENUITEM 57670 "&Hjälp" CHECKED
//   END
//
// Flags after an item: GRAYED, DISABLED, CHECKED, OWNERDRAW.

#include "platform/gui/Menu.h"
#include "platform/gui/SystemInfo.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A resource named by number, as the name argument of the loaders.
#define MAKEINTRESOURCE(id) reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<WORD>(id)))
inline bool IsIntResource(const char* name)
{
    return (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
}

// The bytes of a bitmap resource (a BMP or PNG file image); false when there is none.
bool FindBitmapResource(const char* nameOrId, const uint8_t** data, size_t* size);
// A bitmap from a bitmap resource; null when it is missing or does not decode. The caller owns
// the bitmap (CBitmap::Attach, or DeleteObject of the wrapper).
HBITMAP LoadBitmap(void* instance, const char* nameOrId);
BOOL LoadBitmapResource(CBitmap& bitmap, UINT id);
// Adds a bitmap resource (copied) for tests.
void RegisterBitmapResource(const char* nameOrId, const uint8_t* data, size_t size);
void UnregisterBitmapResources();

// An icon of the icon resource at the size (0 takes the picture's own); null when missing. Icons
// are the program's for its whole run.
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0;
HICON LoadIcon(void* instance, const char* nameOrId);
HICON LoadImage(void* instance, const char* nameOrId, UINT type, int width, int height, UINT flags);
BOOL DestroyIcon(HICON icon);
// The icon's pixels (0xAARRGGBB rows top-down) and size; for tests.
bool GetIconPixels(HICON icon, int* width, int* height, std::vector<uint32_t>* pixels);

// ---- Menus --------------------------------------------------------------------------------------
struct MenuTemplateItem
{
    enum Kind { Item, Separator, Popup } kind = Item;
    UINT id = 0;
    CString text;  // cp1252
    UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_OWNERDRAW
    std::vector<MenuTemplateItem> items;  // a popup's entries
};

struct MenuTemplate
{
    UINT id = 0;
    std::vector<MenuTemplateItem> items;
};

// Reads menu text. On an error, returns false with "line N: what" in error and leaves out
// untouched.
bool ParseMenuTemplates(std::string_view source, std::vector<MenuTemplate>& out, CString& error);
// The template of a menu id: a registered one first, then the embedded ones; null when none.
const MenuTemplate* FindMenuTemplate(UINT id);
void RegisterMenuTemplate(const MenuTemplate& menu);
void UnregisterMenuTemplates();
// Fills an empty menu with the template's entries (popups become submenus).
BOOL FillMenuFromTemplate(CMenu& menu, const MenuTemplate& menuTemplate);

// Limits of the menu text form.
inline constexpr int kMaxMenuDepth = 8;
inline constexpr int kMaxMenuEntries = 2000;
inline constexpr int kMaxMenuText = 256;
