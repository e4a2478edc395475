#pragma once

// The lines of a program's output in which the toolkit complains: a GTK critical or warning (a
// control laid out or drawn at a negative size, a call on a widget that is gone) or pixman's
// "*** BUG ***" (a region made from a rectangle of negative size), which pixman prints on two
// lines, the second naming the call. A window test fails on any of them.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

inline bool IsToolkitComplaint(const std::string& line)
{
    return line.find("Gtk-CRITICAL") != std::string::npos || line.find("Gtk-WARNING") != std::string::npos ||
           line.find("*** BUG ***") != std::string::npos;
}

// The complaining lines of the text, one a line; pixman's second line comes with its first.
inline std::string ToolkitComplaints(const std::string& text)
{
    std::string found;
    std::stringstream lines(text);
    bool afterBug = false;
    for (std::string line; std::getline(lines, line);)
    {
        if (IsToolkitComplaint(line) || afterBug)
            found += line + "\n";
        afterBug = line.find("*** BUG ***") != std::string::npos;
    }
    return found;
}

// A failure of the running test when the output of a program it ran holds such a line.
inline void ExpectNoToolkitComplaints(const std::string& output, const std::string& run = "the program")
{
    const std::string found = ToolkitComplaints(output);
    EXPECT_TRUE(found.empty()) << "the toolkit complained while " << run << " ran:\n" << found;
}
