#pragma once

// Scripted stand-ins of the desktop pieces the DDE link to the Pellor program uses: a DDE
// library with scripted servers, a top-level window list, a program starter that records what
// it starts, and the sleep and tick seams. Each registers itself while it lives and puts the
// default back when it goes.

#include "integration/pellor/Ddeml.h"
#include "integration/pellor/WindowFinder.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One topic of a scripted DDE server.
struct CFakeDdeTopic
{
    // Errors of the first failing connection attempts, in order; when used up, connecting
    // succeeds.
    std::deque<uint32_t> connectErrors;
    // Per command text: the transaction flags of its attempts (DDE_FACK, DDE_FBUSY or 0), the
    // last one repeated. A command not listed is acknowledged.
    std::map<std::string, std::deque<uint32_t>> commandAnswers;
    // Per item: the answers of its requests in order (nullopt: no data), the last repeated. An
    // item not listed gives no data.
    std::map<std::string, std::deque<std::optional<std::string>>> requestAnswers;
};

class CFakeDdeml : public IDdeml
{
public:
    CFakeDdeml();
    ~CFakeDdeml() override;
    CFakeDdeml(const CFakeDdeml&) = delete;
    CFakeDdeml& operator=(const CFakeDdeml&) = delete;

    // Service "QELMPelr": its topics. A topic not listed fails every connection with
    // DMLERR_NO_CONV_ESTABLISHED (no server).
    std::map<std::string, CFakeDdeTopic> topics;
    uint32_t initializeError = DMLERR_NO_ERROR;
    // Called with the topic and the command of every execute before its answer is given.
    std::function<void(const std::string& topic, const std::string& command)> onExecute;

    // "init", "connect <topic>", "execute <topic> <command>", "request <topic> <item>",
    // "disconnect <topic>", "uninit", in order.
    std::vector<std::string> log;
    // The bytes of every execute transaction as given.
    std::vector<std::vector<uint8_t>> executeBytes;
    uint32_t lastInitCommands = 0;
    int lastCodePage = 0;
    // Handles given out and not yet freed (string, data, conversations, instances).
    int LiveHandles() const;
    // The commands executed, in order, without the topic.
    std::vector<std::string> Commands() const;
    bool AnyCall() const { return !log.empty(); }

    uint32_t DdeInitialize(uint32_t* instanceId, DdeCallback callback, uint32_t commands) override;
    DDE_HSZ DdeCreateStringHandle(uint32_t instanceId, const char* text, int codePage) override;
    bool DdeFreeStringHandle(uint32_t instanceId, DDE_HSZ handle) override;
    DDE_HCONV DdeConnect(uint32_t instanceId, DDE_HSZ service, DDE_HSZ topic) override;
    DDE_HDDEDATA DdeClientTransaction(const uint8_t* data, uint32_t size, DDE_HCONV conversation, DDE_HSZ item,
                                      unsigned format, uint32_t type, uint32_t timeoutMs, uint32_t* result) override;
    uint32_t DdeGetData(DDE_HDDEDATA data, uint8_t* target, uint32_t maxBytes, uint32_t offset) override;
    bool DdeFreeDataHandle(DDE_HDDEDATA data) override;
    bool DdeDisconnect(DDE_HCONV conversation) override;
    bool DdeUninitialize(uint32_t instanceId) override;
    uint32_t DdeGetLastError(uint32_t instanceId) override;

    // The time-outs of the execute transactions, in order.
    std::vector<uint32_t> executeTimeouts;

private:
    uintptr_t m_next = 100;
    uint32_t m_lastError = 0;
    std::map<uintptr_t, std::string> m_strings;
    std::map<uintptr_t, std::string> m_conversations; // handle -> topic
    std::map<uintptr_t, std::string> m_data;
    int m_instances = 0;
};

// A window of the fake desktop.
struct CFakeWindow
{
    std::string title;
    std::string className;
};

class CFakeWindowList : public IWindowList
{
public:
    CFakeWindowList();
    ~CFakeWindowList() override;
    CFakeWindowList(const CFakeWindowList&) = delete;
    CFakeWindowList& operator=(const CFakeWindowList&) = delete;

    // The windows listed; a closed window is removed.
    std::vector<CFakeWindow> windows;
    // Titles of the windows that got WM_CLOSE, in order.
    std::vector<std::string> closed;
    // Enumerations so far.
    int enumerations = 0;
    // These windows appear when the enumeration count reaches appearAfter (0: never).
    std::vector<CFakeWindow> appearing;
    int appearAfter = 0;

    void EnumWindows(TopWindowProc proc, intptr_t param) override;
    int GetWindowText(TopWindowId window, char* buffer, int size) override;
    int GetClassName(TopWindowId window, char* buffer, int size) override;
    void SendClose(TopWindowId window) override;
};

// Records every program start with its argument vector and working folder; answers `result`.
class CFakeProgramStarter
{
public:
    CFakeProgramStarter();
    ~CFakeProgramStarter();
    CFakeProgramStarter(const CFakeProgramStarter&) = delete;
    CFakeProgramStarter& operator=(const CFakeProgramStarter&) = delete;

    struct Start
    {
        std::vector<std::string> argv;
        std::string folder;
    };
    std::vector<Start> starts;
    int result = 0;
    // Called after each recorded start (a test makes a window appear).
    std::function<void()> onStart;
};

// Counts the waits instead of sleeping; each advances the fake tick count.
class CFakeSleep
{
public:
    CFakeSleep();
    ~CFakeSleep();
    CFakeSleep(const CFakeSleep&) = delete;
    CFakeSleep& operator=(const CFakeSleep&) = delete;

    std::vector<uint32_t> waits;
    uint32_t ticks = 1000;
    // Called after each wait.
    std::function<void()> onSleep;
};
