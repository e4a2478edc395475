#pragma once

// What the acceptance tests share: a work folder of the run with the program's home in it, the
// desktop the program runs on, the named steps with a picture of the screen each, and the
// waits and clicks a user's eyes and mouse make.

#include "Desktop.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

namespace acceptance {

// The text as a part of a file name.
inline std::string Slug(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
        out += std::isalnum(c) ? static_cast<char>(c) : '-';
    return out.substr(0, 60);
}

class AcceptanceTest : public ::testing::Test
{
protected:
    // The run's work folder ("/tmp/<prefix>-XXXXXX") with the home folder "home" in it.
    bool MakeWork(const char* prefix)
    {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        if (!made)
            return false;
        m_work = made;
        m_home = m_work + "/home";
        return true;
    }

    // The program stopped; the work folder goes unless the test failed, when it is kept to look at.
    void TearDown() override
    {
        if (m_program)
            m_program->Kill();
        if (!HasFailure())
            std::filesystem::remove_all(m_work);
        else
            std::printf("[ note ] the run's files are kept in %s\n", m_work.c_str());
    }

    void Step(const std::string& name)
    {
        m_step = name;
        std::printf("[ step ] %s\n", name.c_str());
        std::fflush(stdout);
    }

    // A picture of the whole screen for the step.
    std::string KeepShot(const std::string& suffix = "")
    {
        const std::string path = m_shots + "/" + std::to_string(++m_shotCount) + "-" + Slug(m_step + suffix) + ".png";
        if (m_program && m_program->Running())
            m_program->Screenshot(path);
        return path;
    }

    bool TitleShown(const std::string& title)
    {
        for (const Window& w : m_program->Windows())
            if (w.input && w.title == title)
                return true;
        return false;
    }

    bool WaitTitle(const std::string& title, std::chrono::milliseconds limit = std::chrono::seconds(90))
    {
        return CProgram::WaitUntil([&] { return !m_program->Running() || TitleShown(title); }, limit) &&
               m_program->Running();
    }

    // Clicks the middle of the shown control of the id, as a user's mouse does.
    bool Click(int id)
    {
        const Rect r = m_program->WaitForControl(id, std::chrono::seconds(60));
        if (r.Empty())
            return false;
        m_desktop.ClickRect(r);
        return true;
    }

    std::string m_work, m_home, m_shots, m_step;
    int m_shotCount = 0;
    CDesktop m_desktop;
    std::unique_ptr<CProgram> m_program;
};

} // namespace acceptance
