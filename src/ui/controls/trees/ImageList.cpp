#include "ui/controls/trees/ImageList.h"

#include "platform/gui/Resources.h"
#include "ui/dialogs/DialogHelpers.h"

bool CImageList::LoadFromResource(const char* nameOrId, int imageWidth, COLORREF mask)
{
    DeleteImageList();
    const uint8_t* data = nullptr;
    size_t size = 0;
    CBitmapBits bits;
    if (!FindBitmapResource(nameOrId, &data, &size) || !DecodeImageData(data, size, bits))
        return false;
    return AddBitmap(bits, imageWidth, mask) > 0;
}

int CImageList::AddBitmap(const CBitmapBits& bits, int imageWidth, COLORREF mask)
{
    if (imageWidth <= 0 || bits.width < imageWidth || bits.height <= 0)
        return 0;
    if (m_images.empty())
    {
        m_width = imageWidth;
        m_height = bits.height;
        m_mask = mask;
    }
    if (imageWidth != m_width || bits.height != m_height)
        return 0;
    const int count = bits.width / imageWidth;
    for (int i = 0; i < count; ++i)
    {
        CBitmapBits image;
        image.width = imageWidth;
        image.height = bits.height;
        image.pixels.resize(static_cast<size_t>(imageWidth) * static_cast<size_t>(bits.height));
        for (int y = 0; y < bits.height; ++y)
            for (int x = 0; x < imageWidth; ++x)
                image.pixels[static_cast<size_t>(y) * static_cast<size_t>(imageWidth) + static_cast<size_t>(x)] =
                    bits.pixels[static_cast<size_t>(y) * static_cast<size_t>(bits.width) +
                                static_cast<size_t>(i * imageWidth + x)];
        m_images.push_back(std::move(image));
    }
    return count;
}

bool CImageList::Draw(CDC* dc, int index, int x, int y) const
{
    if (!dc || index < 0 || index >= GetImageCount())
        return false;
    CBitmap bitmap;
    if (!bitmap.CreateFromBits(m_images[static_cast<size_t>(index)]))
        return false;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    DrawTransparentBitmap(dc, x, y, m_width, m_height, &memory, m_mask == kImageListNoMask ? 0 : m_mask);
    memory.SelectObject(old);
    return true;
}

void CImageList::DeleteImageList()
{
    m_images.clear();
    m_width = 0;
    m_height = 0;
}
