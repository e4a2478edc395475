#pragma once

// Process-wide state of the layout code in one place, with a reset so that every test starts
// clean: the resources registered beside the compiled ones, the program's screen font set,
// the shared screen layouts of the schedule types and the drawing guard.

#include <array>
#include <map>
#include <memory>
#include <vector>

class CBlkDescr;
class LayoutFontSet;

constexpr int kLayoutTypeCount = 134;

struct CLayoutContext
{
    CLayoutContext();
    ~CLayoutContext();
    CLayoutContext(CLayoutContext&&) noexcept;
    CLayoutContext& operator=(CLayoutContext&&) noexcept;

    std::map<int, std::vector<unsigned char>> resources;
    // The screen fonts, created on first use (and at start-up).
    std::unique_ptr<LayoutFontSet> screenFonts;
    // One screen layout per type index, shared by every open schedule of the type.
    std::array<std::unique_ptr<CBlkDescr>, kLayoutTypeCount> sharedLayouts;
    // Set while a page is being drawn: drawing does not nest.
    bool drawing = false;
    // 10 while a schedule prints through its printable-document interface: printed values
    // then keep a distance from the cell's side.
    int printInset = 0;
};

CLayoutContext& GetLayoutContext();
void ResetLayoutContext();

// The shared screen layout of a type index (0..133), null outside.
CBlkDescr* GetSharedScreenLayout(int typeIndex);
// The program's screen font set, created on first use.
LayoutFontSet& GetScreenFontSet();

// The message beep through the program's message-box seam (scripted in tests).
void ScheduleBeep();
