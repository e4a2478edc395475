// Not wired into the build yet: a memo file (.DBT) in both layouts, read block by block.
// What must hold: no read past the file, every answer is a text or damage, never a crash.

#include "data/DbfReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char path[] = "/tmp/dbtfuzzXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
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
    unlink(path);
    return 0;
}
