#include "FakeDde.h"

#include "platform/os/Clock.h"
#include "platform/os/ShellLaunch.h"

#include <algorithm>
#include <cstring>

CFakeDdeml::CFakeDdeml() { SetDdeml(this); }

CFakeDdeml::~CFakeDdeml() { SetDdeml(nullptr); }

int CFakeDdeml::LiveHandles() const
{
    return static_cast<int>(m_strings.size() + m_conversations.size() + m_data.size()) + m_instances;
}

std::vector<std::string> CFakeDdeml::Commands() const
{
    std::vector<std::string> commands;
    for (const std::string& line : log) {
        if (line.rfind("execute ", 0) == 0) {
            const size_t blank = line.find(' ', 8);
            commands.push_back(blank == std::string::npos ? std::string() : line.substr(blank + 1));
        }
    }
    return commands;
}

uint32_t CFakeDdeml::DdeInitialize(uint32_t* instanceId, DdeCallback callback, uint32_t commands)
{
    log.push_back("init");
    lastInitCommands = commands;
    if (initializeError != DMLERR_NO_ERROR || !callback)
        return initializeError ? initializeError : DMLERR_INVALIDPARAMETER;
    // The client's callback answers the server with no data.
    if (callback(0, 0, 0, 0, 0, 0, 0, 0) != 0)
        return DMLERR_INVALIDPARAMETER;
    *instanceId = static_cast<uint32_t>(m_next++);
    ++m_instances;
    return DMLERR_NO_ERROR;
}

DDE_HSZ CFakeDdeml::DdeCreateStringHandle(uint32_t, const char* text, int codePage)
{
    lastCodePage = codePage;
    const uintptr_t handle = m_next++;
    m_strings[handle] = text ? text : "";
    return handle;
}

bool CFakeDdeml::DdeFreeStringHandle(uint32_t, DDE_HSZ handle) { return m_strings.erase(handle) == 1; }

DDE_HCONV CFakeDdeml::DdeConnect(uint32_t, DDE_HSZ service, DDE_HSZ topic)
{
    const std::string topicName = m_strings.count(topic) ? m_strings[topic] : std::string();
    log.push_back("connect " + topicName);
    auto it = topics.find(topicName);
    if (!m_strings.count(service) || m_strings[service] != "QELMPelr" || it == topics.end()) {
        m_lastError = DMLERR_NO_CONV_ESTABLISHED;
        return 0;
    }
    if (!it->second.connectErrors.empty()) {
        m_lastError = it->second.connectErrors.front();
        it->second.connectErrors.pop_front();
        return 0;
    }
    const uintptr_t handle = m_next++;
    m_conversations[handle] = topicName;
    return handle;
}

DDE_HDDEDATA CFakeDdeml::DdeClientTransaction(const uint8_t* data, uint32_t size, DDE_HCONV conversation,
                                              DDE_HSZ item, unsigned format, uint32_t type, uint32_t timeoutMs,
                                              uint32_t* result)
{
    *result = 0;
    auto conv = m_conversations.find(conversation);
    if (conv == m_conversations.end()) {
        m_lastError = DMLERR_NO_CONV_ESTABLISHED;
        return 0;
    }
    CFakeDdeTopic& topic = topics[conv->second];
    if (type == XTYP_EXECUTE) {
        executeBytes.emplace_back(data, data + size);
        executeTimeouts.push_back(timeoutMs);
        std::string command(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
        log.push_back("execute " + conv->second + " " + command);
        if (onExecute)
            onExecute(conv->second, command);
        auto answers = topic.commandAnswers.find(command);
        uint32_t answer = DDE_FACK;
        if (answers != topic.commandAnswers.end() && !answers->second.empty()) {
            answer = answers->second.front();
            if (answers->second.size() > 1)
                answers->second.pop_front();
        }
        *result = answer;
        m_lastError = answer == DDE_FACK ? 0 : 0x4005; // no acknowledgement: a time-out
        return answer == DDE_FACK ? 1 : 0;
    }
    if (type == XTYP_REQUEST && format == CF_TEXT) {
        const std::string itemName = m_strings.count(item) ? m_strings[item] : std::string();
        log.push_back("request " + conv->second + " " + itemName);
        auto answers = topic.requestAnswers.find(itemName);
        std::optional<std::string> answer;
        if (answers != topic.requestAnswers.end() && !answers->second.empty()) {
            answer = answers->second.front();
            if (answers->second.size() > 1)
                answers->second.pop_front();
        }
        if (!answer) {
            m_lastError = 0x4005;
            return 0;
        }
        *result = DDE_FACK;
        const uintptr_t handle = m_next++;
        m_data[handle] = *answer + std::string(1, '\0');
        return handle;
    }
    m_lastError = DMLERR_INVALIDPARAMETER;
    return 0;
}

uint32_t CFakeDdeml::DdeGetData(DDE_HDDEDATA data, uint8_t* target, uint32_t maxBytes, uint32_t offset)
{
    auto it = m_data.find(data);
    if (it == m_data.end() || offset > it->second.size())
        return 0;
    const auto available = static_cast<uint32_t>(it->second.size() - offset);
    if (!target)
        return available;
    const uint32_t n = std::min(available, maxBytes);
    std::memcpy(target, it->second.data() + offset, n);
    return n;
}

bool CFakeDdeml::DdeFreeDataHandle(DDE_HDDEDATA data) { return m_data.erase(data) == 1; }

bool CFakeDdeml::DdeDisconnect(DDE_HCONV conversation)
{
    auto it = m_conversations.find(conversation);
    if (it == m_conversations.end())
        return false;
    log.push_back("disconnect " + it->second);
    m_conversations.erase(it);
    return true;
}

bool CFakeDdeml::DdeUninitialize(uint32_t)
{
    log.push_back("uninit");
    --m_instances;
    return true;
}

uint32_t CFakeDdeml::DdeGetLastError(uint32_t)
{
    const uint32_t error = m_lastError;
    m_lastError = 0;
    return error;
}

CFakeWindowList::CFakeWindowList() { SetWindowList(this); }

CFakeWindowList::~CFakeWindowList() { SetWindowList(nullptr); }

void CFakeWindowList::EnumWindows(TopWindowProc proc, intptr_t param)
{
    ++enumerations;
    if (appearAfter > 0 && enumerations >= appearAfter) {
        windows.insert(windows.end(), appearing.begin(), appearing.end());
        appearing.clear();
        appearAfter = 0;
    }
    // Handles are positions + 1; a window closed during the run keeps its slot until the end.
    const size_t count = windows.size();
    for (size_t i = 0; i < count; ++i) {
        if (windows[i].title == "\x01closed")
            continue;
        if (!proc(static_cast<TopWindowId>(i + 1), param))
            break;
    }
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [](const CFakeWindow& w) { return w.title == "\x01closed"; }),
                  windows.end());
}

namespace {

int CopyName(const std::string& name, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const int n = std::min(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

} // namespace

int CFakeWindowList::GetWindowText(TopWindowId window, char* buffer, int size)
{
    return window >= 1 && window <= windows.size() ? CopyName(windows[window - 1].title, buffer, size) : 0;
}

int CFakeWindowList::GetClassName(TopWindowId window, char* buffer, int size)
{
    return window >= 1 && window <= windows.size() ? CopyName(windows[window - 1].className, buffer, size) : 0;
}

void CFakeWindowList::SendClose(TopWindowId window)
{
    if (window >= 1 && window <= windows.size()) {
        closed.push_back(windows[window - 1].title);
        windows[window - 1].title = "\x01closed";
    }
}

CFakeProgramStarter::CFakeProgramStarter()
{
    SetFolderProcessStarterForTesting([this](const std::vector<std::string>& argv, const std::string& folder) {
        starts.push_back({argv, folder});
        if (onStart)
            onStart();
        return result;
    });
}

CFakeProgramStarter::~CFakeProgramStarter() { SetFolderProcessStarterForTesting(nullptr); }

CFakeSleep::CFakeSleep()
{
    SetSleepForTesting([this](uint32_t ms) {
        waits.push_back(ms);
        ticks += ms;
        if (onSleep)
            onSleep();
    });
    SetTickCountForTesting([this] { return ticks; });
}

CFakeSleep::~CFakeSleep()
{
    SetSleepForTesting(nullptr);
    SetTickCountForTesting(nullptr);
}
