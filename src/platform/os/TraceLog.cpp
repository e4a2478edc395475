/*
 * Writes two independent logs and measures lap times. TraceLog opens its file at the first call,
 * emptying what an earlier run left, and keeps the descriptor in a shared state under LogMutex.
 * CPLogFile opens and closes its file for each write and takes the file name from its constructor
 * or from an ini file; that name is shared by all its objects. Both send their lines through
 * WriteAll.
 */
#include "platform/os/TraceLog.h"

#include "platform/os/Clock.h"
#include "platform/os/PrivateProfile.h"
#include "platform/os/XdgFolders.h"
#include "platform/text/CodePage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TraceLogState
{
    int fd = -1;
    CString logName;
    CString productName;
    CString productVersion;
    bool namesSet = false;
};

TraceLogState& State()
{
    static TraceLogState state;
    return state;
}

// Lines come from worker threads too (a connection check's probe): the first line of a run
// creates the file, and two threads creating it at once would each empty it for the other.
std::mutex& LogMutex()
{
    static std::mutex mutex;
    return mutex;
}

CString ProgramName()
{
    const char* name = program_invocation_short_name;
    return name && *name ? Utf8ToAnsi(name) : CString("Ardeno");
}

// Fills in the defaults once. The setters call this first, so that a later call cannot overwrite
// the names they have set.
void EnsureNames()
{
    TraceLogState& s = State();
    if (s.namesSet)
        return;
    s.logName = ProgramName();
    s.productName = s.logName;
    s.namesSet = true;
}

// Creates every missing folder of the path (a UTF-8 path).
bool CreateFolderPath(const std::string& path)
{
    // For "/a/b" the parts are "/a" and then "/a/b"; searching from pos + 1 steps over the leading
    // slash. An empty path creates nothing and fails at the stat below.
    std::string part;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        part = path.substr(0, pos);
        if (part.empty())
            continue;
        // EEXIST is also the answer when a plain file has the name, so the stat at the end checks
        // that the result is a folder.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One write call per line, so that lines of one run never interleave within a line.
void WriteAll(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take only part of the text, so the loop goes on with the rest. A call
        // interrupted by a signal is repeated; any other failure drops the remainder silently.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// Call with LogMutex held. The descriptor is stored only after a successful open, so after a
// failure the state still reads as closed.
bool OpenLog()
{
    TraceLogState& s = State();
    CString folder = GetQelmDataFolder();
    std::string utf8Folder = AnsiToUtf8(folder.view());
    if (!CreateFolderPath(utf8Folder))
        return false;
    std::string path = AnsiToUtf8(GetTraceLogPath().view());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    s.fd = fd;

    // The tick count is printed as a signed number: 3000000000 appears as -1294967296.
    LocalTime now = GetLocalTimeNow();
    CString header;
    header.Format("File created by %s %s: %04d-%02d-%02d %02d.%02d.%02d (TickCount = %d)\r\n",
                  s.productName.GetString(), s.productVersion.GetString(), now.year, now.month, now.day,
                  now.hour, now.minute, now.second, static_cast<int32_t>(GetTickCountMs()));
    WriteAll(fd, header.str());
    return true;
}

CString& LogFileName()
{
    static CString name;
    return name;
}

CString& IniFileName()
{
    static CString name;
    return name;
}

} // namespace

void TraceLog(const char* message)
{
    std::lock_guard<std::mutex> lock(LogMutex());
    TraceLogState& s = State();
    if (s.fd < 0 && !OpenLog())
        return; // tried again on the next call
    // Checked after the opening, so an empty message still creates the file with its header.
    if (!message || !*message)
        return;
    CString line;
    line.Format("%d ", static_cast<int32_t>(GetTickCountMs()));
    line += message;
    // The line is never empty here, as it starts with the tick count, so the index is valid.
    if (line[line.GetLength() - 1] != '\n')
        line += "\r\n";
    WriteAll(s.fd, line.str());
}

// Takes effect on the file only before the first successful TraceLog call; afterwards the open
// descriptor stays in use and only GetTraceLogPath changes.
void SetTraceLogName(const char* appName)
{
    EnsureNames();
    CString name(appName);
    // A slash would point into another folder: "a/b" becomes "a_b".
    name.Replace('/', '_');
    State().logName = name;
}

void SetTraceLogProductInfo(const char* productName, const char* productVersion)
{
    EnsureNames();
    State().productName = productName;
    State().productVersion = productVersion;
}

// Takes no lock, because OpenLog calls it while TraceLog holds LogMutex, and a std::mutex must not
// be locked twice by one thread.
CString GetTraceLogPath()
{
    EnsureNames();
    return GetQelmDataFolder() + "/" + State().logName + ".log";
}

void ResetTraceLogForTesting()
{
    std::lock_guard<std::mutex> lock(LogMutex());
    TraceLogState& s = State();
    if (s.fd >= 0)
        ::close(s.fd);
    s = TraceLogState();
}

// ---- Second log -----------------------------------------------------------------------------------

CPLogFile::CPLogFile() = default;

CPLogFile::CPLogFile(const char* fileName) { LogFileName() = fileName; }

void CPLogFile::LogFileNameFromIni()
{
    // A filled ini name marks the lookup as done, so an ini file without a "LogFile" entry is not
    // read again at every write.
    if (!IniFileName().IsEmpty() || !LogFileName().IsEmpty())
        return;
    CString name = ProgramName();
    int slash = name.ReverseFind('/');
    if (slash >= 0)
        name = name.Mid(slash + 1);
    // "tool.bin" gives "tool" and so "tool.ini".
    int dot = name.ReverseFind('.');
    if (dot >= 0)
        name = name.Left(dot);
    // There is no Windows folder to look in; the settings folder takes its place.
    IniFileName() = GetQelmConfigFolder() + "/" + name + ".ini";
    char value[261];
    GetPrivateProfileString("Log", "LogFile", "", value, sizeof value, IniFileName());
    LogFileName() = value;
}

bool CPLogFile::Write(const char* text)
{
    if (LogFileName().IsEmpty())
        LogFileNameFromIni();
    // No configured name means that this log is off, which counts as success.
    if (LogFileName().IsEmpty())
        return true;
    std::string path = AnsiToUtf8(LogFileName().view());
    int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_SYNC;
    // Truncates once per object. m_opened is set only after a successful open, so a failed first
    // attempt does not use up the truncation.
    if (m_truncateOnFirstWrite && !m_opened)
        flags |= O_TRUNC;
    int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0)
        return false;
    // The file is opened without O_APPEND, so without the seek below each line would overwrite the
    // start of the file.
    m_opened = true;
    ::lseek(fd, 0, SEEK_END);
    CString line;
    if (m_timestamp) {
        LocalTime now = GetLocalTimeNow();
        line.Format("%02d%02d%02d %02d:%02d:%02d, ", now.year % 100, now.month, now.day, now.hour, now.minute,
                    now.second);
    }
    line += text;
    line += "\r\n";
    WriteAll(fd, line.str());
    ::close(fd);
    return true;
}

// Both names must be cleared, since either one alone would keep LogFileNameFromIni from looking
// again.
void ResetLogFileForTesting()
{
    LogFileName().Empty();
    IniFileName().Empty();
}

// ---- Stopwatch ------------------------------------------------------------------------------------

CPStopWatch::CPStopWatch() : m_start(GetTickCountMs()) {}

uint32_t CPStopWatch::Lap()
{
    // Unsigned subtraction stays right across a wrap of the 32-bit count: from 4294967290 to 10
    // gives 16.
    uint32_t elapsed = GetTickCountMs() - m_start;
    m_start = GetTickCountMs();
    return elapsed;
}
