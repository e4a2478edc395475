#pragma once

// What the tests of the built program's keys share: the simulation closing's window title, a
// text written as UTF-8 in the source, and where a test's screenshots are kept.

#include <string>
#include <unistd.h>

inline constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

inline std::string Utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// The folder of the test program, where the screenshots are kept.
inline std::string Shot(const std::string& name)
{
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string exe = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string("./x");
    return exe.substr(0, exe.rfind('/')) + "/" + name;
}
