/*
 * Builds the layout fonts from a table of default faces and point sizes. Create first drops the
 * previous set, then turns each default into a LOGFONT scaled for screen or printer, lets the
 * profile replace the face, and stores both the LOGFONT and the CFont made from it under the same
 * index. The getters read those two arrays, so Create has to run before GetFont can return a font.
 */
#include "schedules/framework/layout/LayoutFontSet.h"

#include "system/AppSupport.h"

#include <cstring>

namespace {

struct DefaultFont
{
    int points;
    bool bold;
    bool italic;
    const char* face;
};

// The position in the table is the font number, so reordering entries changes which font a layout
// cell gets.
constexpr DefaultFont kDefaults[kLayoutFontCount] = {
    {8, true, false, "Arial"},          {11, false, false, "Arial"},       {15, true, false, "Arial"},
    {12, true, false, "Arial"},         {7, false, false, "Arial"},        {9, false, false, "Arial"},
    {8, false, false, "Arial"},         {12, false, false, "Arial"},       {11, false, false, "Arial"},
    {27, true, false, "Arial"},         {7, true, false, "Arial"},         {9, true, false, "Arial"},
    {7, true, false, "Arial"},          {8, true, false, "MS Sans Serif"}, {10, false, false, "Courier New"},
    {8, true, false, "Arial"},          {8, true, true, "Arial"},          {9, false, true, "Arial"},
    {10, false, false, "Arial"},        {10, true, false, "Arial"},        {9, true, false, "Arial"},
    {10, true, false, "Courier New"},   {12, false, false, "Arial"},       {7, false, true, "Arial"},
    {20, true, false, "Arial"},         {8, false, true, "Arial"},         {10, true, false, "Arial"},
    {9, false, false, "Arial"},
};

} // namespace

LOGFONT LayoutFontSet::DefaultLogFont(int n)
{
    const DefaultFont& d = kDefaults[Index(n)];
    LOGFONT font;
    font.lfHeight = d.points;
    font.lfWeight = d.bold ? FW_BOLD : 400;
    font.lfItalic = d.italic ? 1 : 0;
    font.lfCharSet = 0; // ANSI
    const bool courier = std::strcmp(d.face, "Courier New") == 0;
    font.lfPitchAndFamily = courier ? 0x30 : 0x20;
    std::strncpy(font.lfFaceName, d.face, LF_FACESIZE - 1);
    return font;
}

void LayoutFontSet::Create(int mode)
{
    Destroy();
    const char* section = mode == 1 ? "PrinterFont" : "ScreenFont";
    CAppSupport* app = GetAppSupport();
    for (int n = 0; n < kLayoutFontCount; ++n) {
        LOGFONT font = DefaultLogFont(n);
        const int points = font.lfHeight;
        // The negative sign asks GDI for character height rather than cell height. 8 points become
        // -160 twips for the printer (8 * 1440 / 72), or -11 pixels on a 96 DPI screen.
        font.lfHeight = mode == 1 ? -(points * 1440 / 72) : -MulDiv(points, ScreenDpiY, 72);
        if (app) {
            // The key is the default face, so one profile entry replaces the face of every font
            // that shares it.
            const CString face = app->GetProfileString(section, kDefaults[n].face, "");
            if (!face.IsEmpty()) {
                std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
                std::strncpy(font.lfFaceName, face.Left(31).GetString(), LF_FACESIZE - 1);
            }
        }
        m_logFonts[static_cast<size_t>(n)] = font;
        auto created = std::make_unique<CFont>();
        // If creation fails the slot stays null, as Destroy left it, and GetFont returns null for
        // that number.
        if (created->CreateFontIndirect(&font))
            m_fonts[static_cast<size_t>(n)] = std::move(created);
    }
    m_created = true;
}

void LayoutFontSet::Destroy()
{
    for (auto& font : m_fonts)
        font.reset();
    m_created = false;
}

const LOGFONT& LayoutFontSet::GetLogFont(int n) const
{
    return m_logFonts[static_cast<size_t>(Index(n))];
}

CFont* LayoutFontSet::GetFont(int n)
{
    return m_fonts[static_cast<size_t>(Index(n))].get();
}
