#pragma once

// CPPictureCtrl: shows one picture file (PNG or uncompressed BMP) in a dialog item, shrunk to
// fit and aligned in its client area over the dialog's background. Without a window it serves
// as a picture renderer into any device. A picture's natural size is its pixels at 96 pixels per
// inch, so it has the same size on the screen and on paper.

#include "platform/gdi/GdiObject.h"
#include "platform/gui/Wnd.h"

#include <memory>

class CDC;

inline constexpr int kPictureItemId = 2942;

class CPPictureCtrl : public CWnd
{
public:
    CPPictureCtrl() = default;
    ~CPPictureCtrl() override = default;

    // Takes the place of the dialog's item 2942 (when there is one) and keeps the dialog for
    // the background. Always true.
    bool Attach(CWnd* dialog);
    // Replaces the picture; false (and empty) for an empty path, a missing file or one that
    // does not decode.
    bool LoadFromFile(const char* path);
    // devicePixels: the box is in the device's pixels, else in twips.
    void Draw(CDC* dc, int drawAlignment, bool devicePixels, const RECT& box);
    void Clear() { picture.reset(); }
    bool HasPicture() const { return picture != nullptr; }

    // Bits 0-1: 1 centre, 2 right, else left; bits 2-3: 4 centre, 8 bottom, else top.
    int alignment = 5;
    CWnd* parent = nullptr;
    std::unique_ptr<CBitmap> picture;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// Where a picture of the natural size (in the box's units) stands in the box: shrunk to fit
// keeping its proportions, never enlarged, and aligned.
CRect PlacePicture(const RECT& box, CSize size, int alignment);
