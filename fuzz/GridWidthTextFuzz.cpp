// Fuzz entry point for the column-width text a grid reads back from the settings file.
#include "ui/controls/grids/PGridData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class CFuzzGridData : public CPGridData
{
public:
    int cols = 0;
    int GetRowCount() override { return 1; }
    int GetColCount() override { return cols; }
    int GetFitMode() override { return 4; }
    CString& GetCellText(CString& text, int, int) override
    {
        text.Empty();
        return text;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    CFuzzGridData grid;
    // The column count the text claims, so that its widths are applied.
    grid.cols = static_cast<int>(std::strtol(text.c_str(), nullptr, 10) & 0x3F);
    grid.SetColumnWidthsText(CString(text.c_str()));
    for (int c = 0; c < grid.cols; ++c)
    {
        grid.GetColumnPixelWidth(c);
        grid.GetPrintColumnPercent(c);
    }
    CString out;
    grid.GetColumnWidthsText(out);
    return 0;
}
