/*
 * Compares the pixels DecodeImageData gives for a fixture JPEG with those the djpeg command writes
 * for the same file, then feeds it damaged bytes. The tests hand whole files over as strings,
 * through ReadBytes and Decode.
 */
#include "platform/gdi/GdiObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Decode(const std::string& bytes, CBitmapBits& out)
{
    return DecodeImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

const std::string kLogo = std::string(ARDENO_FIXTURES) + "/gdi/logo.jpg";

TEST(JpegDecode, GivesTheSamePixelsAsTheReferenceDecoder)
{
    // mkdtemp writes the folder's real name over the X characters, so this has to be a writable
    // array.
    char folder[] = "/tmp/jpegtest-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string ppm = std::string(folder) + "/logo.ppm";
    ASSERT_EQ(std::system(("djpeg -pnm '" + kLogo + "' > '" + ppm + "'").c_str()), 0);
    const std::string reference = ReadBytes(ppm);
    std::remove(ppm.c_str());
    rmdir(folder);

    CBitmapBits bits;
    ASSERT_TRUE(Decode(ReadBytes(kLogo), bits));
    int w = 0, h = 0, maxValue = 0, offset = 0;
    // %n stores how many characters were read and is not counted in the result, so three numbers
    // make a full match.
    ASSERT_EQ(std::sscanf(reference.c_str(), "P6 %d %d %d%n", &w, &h, &maxValue, &offset), 3);
    ++offset;  // the single white-space byte after the maximum
    ASSERT_EQ(bits.width, w);
    ASSERT_EQ(bits.height, h);
    ASSERT_EQ(reference.size(), static_cast<size_t>(offset + w * h * 3));
    int differing = 0;
    for (int i = 0; i < w * h; ++i)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(reference.data() + offset + i * 3);
        // A pixel is red, green and blue from the high byte down: 255, 128, 0 becomes 0xFF8000.
        // The whole 32-bit value is compared, so the top byte must be zero.
        const uint32_t expected = (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
        differing += bits.pixels[static_cast<size_t>(i)] != expected;
    }
    EXPECT_EQ(differing, 0);
}

TEST(JpegDecode, DamagedFilesAreRefused)
{
    const std::string logo = ReadBytes(kLogo);
    CBitmapBits bits;
    const std::string cases[] = {
        logo.substr(0, 20),                          // cut inside the header
        std::string("\xFF\xD8\xFF\xE0 inte en bild"),  // a start marker and nothing more
        logo.substr(0, 2) + std::string(200, '\xFF'),
    };
    for (const std::string& c : cases)
        EXPECT_FALSE(Decode(c, bits)) << c.size();
    // A JPEG cut in its image data still decodes its header; libjpeg fills the rest in grey,
    // which must not crash.
    Decode(logo.substr(0, logo.size() / 2), bits);
}

}  // namespace
