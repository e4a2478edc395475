// Linked into every window test program: a test fails when the toolkit complains while it runs
// (see ToolkitComplaints.h). GTK writes its criticals and warnings through GLib's log writer,
// which wxWidgets replaces for its own filters and which may only be set once, and pixman prints
// straight to the standard error; so the guard reads the standard error itself. Before the first
// test the program's standard error becomes a pipe read by a small child process, which copies
// every byte at once to the real standard error (so nothing is lost when the test program
// crashes) and keeps the complaining lines. At the end of each test the program writes a mark
// into the pipe and the child answers with the lines it kept since the last mark.

#include "ToolkitComplaints.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view kMark = "\x1e" "ardeno-toolkit-output-mark" "\x1e";

void WriteAll(int fd, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

// The child: copies the pipe to the real standard error until every writer has closed it.
[[noreturn]] void CopyAndWatch(int in, int realError, int answers)
{
    std::string line, found;
    bool afterBug = false;
    auto scan = [&](std::string_view part) {
        for (char c : part)
        {
            if (c != '\n')
            {
                line += c;
                continue;
            }
            if (IsToolkitComplaint(line) || afterBug)
                found += line + "\n";
            afterBug = line.find("*** BUG ***") != std::string::npos;
            line.clear();
        }
    };
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // A mark is written with one write of a few bytes, which a pipe keeps whole.
        std::string_view chunk(buffer, static_cast<size_t>(n));
        for (;;)
        {
            const size_t at = chunk.find(kMark);
            const std::string_view before = chunk.substr(0, at);
            WriteAll(realError, before);
            scan(before);
            if (at == std::string_view::npos)
                break;
            found += '\0';
            WriteAll(answers, found);
            found.clear();
            chunk.remove_prefix(at + kMark.size());
        }
    }
    _exit(0);
}

class CToolkitOutputGuard : public testing::EmptyTestEventListener
{
public:
    void OnTestProgramStart(const testing::UnitTest&) override
    {
        int out[2], back[2];
        if (pipe(out) != 0)
            return;
        if (pipe(back) != 0)
        {
            close(out[0]);
            close(out[1]);
            return;
        }
        std::fflush(stderr);
        const int realError = dup(STDERR_FILENO);
        const pid_t pid = realError < 0 ? -1 : fork();
        if (pid == 0)
        {
            close(out[1]);
            close(back[0]);
            CopyAndWatch(out[0], realError, back[1]);
        }
        close(out[0]);
        close(back[1]);
        if (pid < 0 || dup2(out[1], STDERR_FILENO) < 0)
        {
            close(out[1]);
            close(back[0]);
            if (realError >= 0)
                close(realError);
            return;
        }
        close(out[1]);
        close(realError);
        // The programs a test starts write into the pipe too; they need not read the answers.
        fcntl(back[0], F_SETFD, FD_CLOEXEC);
        m_answers = back[0];
    }

    void OnTestEnd(const testing::TestInfo&) override { Check("the test"); }
    // What a suite's own set-up and tear-down printed, and what came after the last test.
    void OnTestSuiteEnd(const testing::TestSuite&) override { Check("the test suite's set-up or tear-down"); }
    void OnTestIterationEnd(const testing::UnitTest&, int) override { Check("the test program"); }

private:
    void Check(const char* what)
    {
        if (m_answers < 0)
            return;
        std::fflush(stderr);
        std::cerr.flush();
        WriteAll(STDERR_FILENO, kMark);
        // The child answers as soon as it has copied what came before the mark; a test program
        // under load gets half a minute before the guard gives up.
        std::string found;
        for (;;)
        {
            pollfd p{m_answers, POLLIN, 0};
            const int ready = poll(&p, 1, 30000);
            if (ready < 0 && errno == EINTR)
                continue;
            char buffer[4096];
            const ssize_t n = ready > 0 ? read(m_answers, buffer, sizeof buffer) : -1;
            if (n <= 0)
            {
                std::printf("[ note ] the toolkit output guard stopped answering; the rest is not watched\n");
                close(m_answers);
                m_answers = -1;
                return;
            }
            found.append(buffer, static_cast<size_t>(n));
            if (found.back() == '\0')
                break;
        }
        found.pop_back();
        if (!found.empty())
            ADD_FAILURE() << "the toolkit complained while " << what << " ran:\n" << found;
    }

    int m_answers = -1;
};

// Registered before main runs the tests, so that it also sees the first test's output.
const bool s_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new CToolkitOutputGuard);
    return true;
}();

} // namespace
