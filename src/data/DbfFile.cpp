/*
 * Opens table files, joins their paths and parses their whole numbers, for the readers of dBase
 * data.
 */
#include "data/DbfFile.h"

#include "platform/os/FileSystem.h"

#include <sys/stat.h>

std::FILE* OpenDbaseFileForReading(const char* path, std::int64_t& size)
{
    size = 0;
    if (!path || !*path)
        return nullptr;
    std::FILE* f = OpenFileStream(path, "rb");
    if (!f)
        return nullptr;
    struct stat st {};
    // Opening a directory for reading can succeed on POSIX systems, so anything but a regular file
    // is closed and refused here.
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    size = static_cast<std::int64_t>(st.st_size);
    return f;
}

CString TableFilePath(const char* folder, const char* fileName)
{
    CString path(folder);
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/' && path[path.GetLength() - 1] != '\\')
        path += '/';
    path += fileName;
    return path;
}

int TableInteger(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Clamping at each digit keeps a long digit string from overflowing. The bound is one
        // above the largest int, so "-2147483648" still comes out exact.
        if (value > 2147483648LL)
            value = 2147483648LL;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        value = 2147483647LL;
    return static_cast<int>(value);
}
