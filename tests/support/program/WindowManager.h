#pragma once

// A window manager (openbox) on the test's display for the length of a test, as a user's desktop
// has one: under it the main window's first show waits for the manager, and the keyboard focus
// goes where the manager puts it. None when openbox is not installed or the display already has
// a manager (it then ends at once).

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

inline std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
            return dir + "/" + name;
    return "";
}

class CWindowManager
{
public:
    // Starts it and waits until it has run its start-up command, which makes the file.
    bool Start(const std::string& readyFile)
    {
        std::string program = FindOnPath("openbox");
        if (program.empty())
            return false;
        std::string startup = "touch '" + readyFile + "'";
        const char* argv[] = {program.c_str(), "--sm-disable", "--startup", startup.c_str(), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        {
            m_pid = 0;
            return false;
        }
        // Given up after 20 s or when it ended.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until)
        {
            struct stat st;
            if (stat(readyFile.c_str(), &st) == 0)
                return true;
            int status;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    ~CWindowManager()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
        }
    }

private:
    pid_t m_pid = 0;
};
