#pragma once

// The 28 fonts of the schedule layouts, for the screen (heights in screen pixels) or a printer
// (heights in twips). A face name can be replaced through the profile sections "ScreenFont"
// and "PrinterFont", keyed by the default face.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "schedules/framework/layout/LayoutTypes.h"

#include <array>
#include <memory>

class LayoutFontSet
{
public:
    static constexpr int kCapacity = 30;

    LayoutFontSet() = default;
    LayoutFontSet(const LayoutFontSet&) = delete;
    LayoutFontSet& operator=(const LayoutFontSet&) = delete;
    ~LayoutFontSet() { Destroy(); }

    // mode 0 screen (vertical screen DPI), 1 printer (twips).
    void Create(int mode);
    void Destroy();
    bool IsCreated() const { return m_created; }
    // Font n (0..27; others give font 0).
    const LOGFONT& GetLogFont(int n) const;
    CFont* GetFont(int n);

    // The default LOGFONT of font n with its height in points.
    static LOGFONT DefaultLogFont(int n);

private:
    static int Index(int n) { return n >= 0 && n < kLayoutFontCount ? n : 0; }
    std::array<LOGFONT, kCapacity> m_logFonts{};
    std::array<std::unique_ptr<CFont>, kCapacity> m_fonts;
    bool m_created = false;
};
