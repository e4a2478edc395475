#include "data/DbfFile.h"

#include "platform/text/CodePage.h"

#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace {

bool SameNameNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        const unsigned char x = static_cast<unsigned char>(*a);
        const unsigned char y = static_cast<unsigned char>(*b);
        if (x != y && !(x < 0x80 && y < 0x80 && (x | 0x20) == (y | 0x20) && (x | 0x20) >= 'a' && (x | 0x20) <= 'z'))
            return false;
    }
    return *a == *b;
}

// The existing name in the folder that equals `name` without regard to ASCII case, or "".
std::string FindNameNoCase(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return std::string();
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (SameNameNoCase(entry->d_name, name.c_str())) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::FILE* OpenRegularFile(const std::string& native, std::int64_t& size)
{
    std::FILE* f = std::fopen(native.c_str(), "rb");
    if (!f)
        return nullptr;
    struct stat st {};
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    size = static_cast<std::int64_t>(st.st_size);
    return f;
}

} // namespace

std::FILE* OpenDbaseFileForReading(const char* path, std::int64_t& size)
{
    size = 0;
    if (!path || !*path)
        return nullptr;
    std::string native = AnsiToUtf8(path);
    for (char& ch : native)
        if (ch == '\\')
            ch = '/';
    if (std::FILE* f = OpenRegularFile(native, size))
        return f;
    const size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash);
    const std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    const std::string match = FindNameNoCase(folder, name);
    if (match.empty())
        return nullptr;
    return OpenRegularFile(folder.empty() ? match : folder + "/" + match, size);
}
