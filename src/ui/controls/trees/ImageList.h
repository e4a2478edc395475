#pragma once

// CImageList: a row of equal-width pictures cut from one bitmap resource, drawn with magenta
// (or another mask colour) left transparent. The trees keep their node images in one.

#include "platform/gdi/DC.h"

#include <vector>

inline constexpr COLORREF kImageListMagenta = RGB(255, 0, 255);
inline constexpr COLORREF kImageListNoMask = 0xFFFFFFFF;

class CImageList
{
public:
    // Cuts the bitmap resource into images of the width (the last partial image is dropped);
    // false, with the list left empty, when the resource is missing or narrower than one image.
    bool LoadFromResource(const char* nameOrId, int imageWidth, COLORREF mask);
    // Appends the images of a bitmap cut at the list's width (the first one sets the width and
    // height when the list is empty); the number of images added.
    int AddBitmap(const CBitmapBits& bits, int imageWidth, COLORREF mask);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    int GetImageWidth() const { return m_width; }
    int GetImageHeight() const { return m_height; }
    // Draws image index with its top left at (x, y); false for an index outside the list.
    bool Draw(CDC* dc, int index, int x, int y) const;
    void DeleteImageList();

private:
    std::vector<CBitmapBits> m_images;
    int m_width = 0;
    int m_height = 0;
    COLORREF m_mask = kImageListMagenta;
};
