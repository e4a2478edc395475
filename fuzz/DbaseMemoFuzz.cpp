// Fuzz entry point: a dBase memo file (.DBT) in both layouts, read block by block.
// What must hold: no read past the file, every answer is a text or damage, never a crash.

#include "FuzzSupport.h"
#include "data/DbfReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string file = box.Work("MEMO.DBT");
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return 0;
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    std::fclose(out);
    const char* path = file.c_str();
    if (written) {
        for (bool dbaseFour : {false, true}) {
            CDbtMemoFile memo;
            if (!memo.Open(path, dbaseFour))
                continue;
            CString text;
            for (int block = -1; block <= static_cast<int>(size / 512) + 1; ++block)
                if (memo.Read(block, text) == CDbtMemoFile::MemoRead && text.GetLength() > static_cast<int>(size))
                    std::abort();
        }
    }
    return 0;
}
