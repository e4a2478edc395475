#pragma once

// What the tree tests share: the fixture dialog 29810 with the tree's placeholder 1415, which
// records every notification of the tree and answers the expansion notices as a test sets, and
// small 24-bit bitmaps made in memory for image lists.

#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/controls/trees/PTreeRepr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

inline constexpr UINT kTreeTemplate = 29810;

struct TreeNoticeSeen
{
    UINT message = 0;
    UINT code = 0;     // WM_COMMAND: the code in the high word
    int firstId = -1;  // expansion notices: the first id of the path; 0x96A: the node's id
    int state = -1;    // expansion notices: the new state
};

class CTreeTestDialog : public CDialog
{
public:
    std::vector<TreeNoticeSeen> seen;
    LRESULT expandingAnswer = 1;
    LRESULT expandedAnswer = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kTreeNoticeSelected || message == kTreeNoticeSelecting || message == kTreeNoticeExpanded ||
            message == kTreeNoticeExpanding)
        {
            const auto* notice = reinterpret_cast<const CTreeNotice*>(lParam);
            int depth = 0;
            while (depth < 11 && notice->path.words[depth] != -1)
                ++depth;
            seen.push_back({message, 0, depth ? notice->path.words[depth - 1] : -1, notice->newState});
            if (message == kTreeNoticeExpanding)
                return expandingAnswer;
            if (message == kTreeNoticeExpanded)
                return expandedAnswer;
            return 0;
        }
        if (message == kTreeNoticeChecked)
        {
            seen.push_back({message, 0, reinterpret_cast<CPTreeNodeBase*>(lParam)->GetId(), -1});
            return 0;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == kTreeCtrlId)
        {
            seen.push_back({message, HIWORD(wParam), -1, -1});
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> out;
        for (const TreeNoticeSeen& s : seen)
            out.push_back(s.message == WM_COMMAND ? 0x10000 | s.code : s.message);
        return out;
    }
};

// A tree that counts its double-click hook.
class CCountingTree : public CPTreeRepr
{
public:
    int doubleClicks = 0;
    void OnDoubleClick() override { ++doubleClicks; }
};

// A 24-bit bottom-up BMP file image whose pixel colours come from the function (RGB values).
inline std::vector<uint8_t> MakeBmp(int width, int height, const std::function<COLORREF(int, int)>& colour)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    const uint32_t imageSize = static_cast<uint32_t>(stride * height);
    std::vector<uint8_t> b(54 + imageSize, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54 + imageSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    put32(34, imageSize);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const COLORREF c = colour(x, y);
            const size_t at = 54 + static_cast<size_t>((height - 1 - y) * stride + x * 3);
            b[at] = GetBValue(c);
            b[at + 1] = GetGValue(c);
            b[at + 2] = GetRValue(c);
        }
    return b;
}
