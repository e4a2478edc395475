// Fuzz entry point for the picture decoder (PNG, BMP of 1 to 32 bits, and JPEG).
#include "platform/gdi/GdiObject.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CBitmapBits bits;
    DecodeImageData(data, size, bits);
    return 0;
}
