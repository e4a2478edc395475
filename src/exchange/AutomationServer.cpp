#include "exchange/AutomationServer.h"

#include "exchange/AutomationApplication.h"

#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <memory>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

constexpr unsigned IDS_SERVER_RUNS = 35207;
constexpr unsigned IDS_SERVER_UNREACHABLE = 35208;
constexpr unsigned IDS_CALL_USAGE = 35209;

const std::vector<SessionBusMethod> kMethods = {
    {"GetArdenoVersion", false}, {"GetArdenoInfo", true}, {"DoArdenoExport", true}};

// The console speaks UTF-8; the program's texts are cp1252.
std::string Console(unsigned id) { return AnsiToUtf8(LoadResString(id).view()); }

// One calling connection's object.
class CAutomationTarget : public CBusCallTarget
{
public:
    CAutomationTarget() : m_object(GetAutomationFactory().CreateObject()) {}
    std::string Call(const std::string& method, const std::string& request) override
    {
        const CString text(request);
        CString reply;
        if (method == "GetArdenoVersion")
            reply = m_object->GetArdenoVersion();
        else if (method == "GetArdenoInfo")
            reply = m_object->GetArdenoInfo(text);
        else
            reply = m_object->DoArdenoExport(text);
        return std::string(reply.view());
    }

private:
    std::unique_ptr<CAutomationApplication> m_object;
};

} // namespace

const SessionBusAddress& GetAutomationBusAddress()
{
    static const SessionBusAddress address = {"QELMArdeno.Application", "/QELMArdeno/Application",
                                              "QELMArdeno.Application"};
    return address;
}

unsigned AutomationIdleSeconds()
{
    const char* value = std::getenv("ARDENO_AUTOMATION_IDLE_SECONDS");
    if (value && *value) {
        const long seconds = std::strtol(value, nullptr, 10);
        if (seconds > 0 && seconds <= 3600)
            return static_cast<unsigned>(seconds);
    }
    return 30;
}

int RunAutomationServer(unsigned idleSeconds, std::ostream& err)
{
    // Nobody is there to answer a box: every text is collected and dropped with its method.
    GetMessageBoxContext().silentMode = true;
    CSessionBusService service(GetAutomationBusAddress(), kMethods, [] { return std::make_unique<CAutomationTarget>(); });
    service.SetIdleTimeout(idleSeconds);
    service.onLastReleased = [&service] { service.Quit(); };
    std::string reason;
    switch (service.Start(reason)) {
    case CSessionBusService::START_NAME_TAKEN:
        err << Console(IDS_SERVER_RUNS) << "\n";
        return 1;
    case CSessionBusService::START_NO_BUS:
        TraceLog(CString(("automation server: " + reason).c_str()));
        err << Console(IDS_SERVER_UNREACHABLE) << "\n";
        return 2;
    case CSessionBusService::START_OK:
        break;
    }
    service.Run();
    // The last object has gone (or none came). The name goes back to the bus before anything
    // else, so that a caller arriving now reaches the next server and not this closing one.
    service.ReleaseName();
    // The program closes as its main frame would.
    CloseHeadlessApplication();
    return 0;
}

int RunAutomationCall(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    const bool known = !args.empty() && (args[0] == "GetArdenoVersion" || args[0] == "GetArdenoInfo" ||
                                         args[0] == "DoArdenoExport");
    const bool takesRequest = known && args[0] != "GetArdenoVersion";
    if (!known || args.size() > 2 || (!takesRequest && args.size() > 1)) {
        err << Console(IDS_CALL_USAGE) << "\n";
        return 3;
    }
    std::string request;
    if (takesRequest && args.size() == 2) {
        std::stringstream bytes;
        if (args[1] == "-") {
            bytes << in.rdbuf();
        } else {
            std::ifstream file(args[1], std::ios::binary);
            if (!file) {
                err << Console(IDS_CALL_USAGE) << "\n";
                return 3;
            }
            bytes << file.rdbuf();
        }
        request = bytes.str();
    }
    CSessionBusClient client;
    std::string reply, reason;
    bool answered = client.Call(GetAutomationBusAddress(), args[0].c_str(), takesRequest ? &request : nullptr, reply, reason);
    // A server that was leaving as the call arrived: the name is free again, and the next
    // call reaches (or starts) the next one.
    if (!answered && client.RecipientLeftWithoutReply())
        answered = client.Call(GetAutomationBusAddress(), args[0].c_str(), takesRequest ? &request : nullptr, reply, reason);
    if (!answered) {
        TraceLog(CString(("automation call: " + reason).c_str()));
        err << Console(IDS_SERVER_UNREACHABLE) << "\n";
        return 2;
    }
    out.write(reply.data(), static_cast<std::streamsize>(reply.size()));
    out.flush();
    return 0;
}

bool HandleAutomationCommandLine(int argc, char** argv, const std::function<void()>& registerParts, int& exitCode)
{
    const std::string first = argc >= 2 ? argv[1] : "";
    if (first == "--automation-call") {
        std::vector<std::string> args(argv + 2, argv + argc);
        exitCode = RunAutomationCall(args, std::cin, std::cout, std::cerr);
        return true;
    }
    // Writing or removing the registration ends the start at once.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (*arg != '-' && *arg != '/')
            continue;
        if (CompareNoCaseSv(arg + 1, "Unregserver") == 0) {
            UnregisterAutomationServer();
            exitCode = 0;
            return true;
        }
        if (CompareNoCaseSv(arg + 1, "Regserver") == 0) {
            RegisterAutomationServerAtStart();
            exitCode = 0;
            return true;
        }
    }
    // The framework's switches of a start by the automation client take the same path.
    const bool server = first == "--automation-server" || CompareNoCaseSv(first.c_str(), "-Embedding") == 0 ||
                        CompareNoCaseSv(first.c_str(), "/Embedding") == 0 ||
                        CompareNoCaseSv(first.c_str(), "-Automation") == 0 ||
                        CompareNoCaseSv(first.c_str(), "/Automation") == 0;
    if (!server) {
        // An ordinary start keeps the class's entries up to date, so that they name this
        // program; nothing of it needs the window system.
        RegisterAutomationServerAtStart();
        return false;
    }
    if (registerParts)
        registerParts();
    // The arguments in the program's text form, as an ordinary start reads them.
    CString commandLine;
    for (int i = 1; i < argc; ++i) {
        const CString arg = Utf8ToAnsi(argv[i]);
        if (i > 1)
            commandLine += ' ';
        commandLine += arg.Find(' ') >= 0 ? "\"" + arg + "\"" : arg;
    }
    // Nobody is there to answer a box, also not during the start.
    GetMessageBoxContext().silentMode = true;
    const std::shared_ptr<void> app = MakeHeadlessApplication(commandLine);
    if (!app) {
        // The start parameters refused the start, as they would end an ordinary one.
        exitCode = 1;
        return true;
    }
    exitCode = RunAutomationServer(AutomationIdleSeconds(), std::cerr);
    return true;
}

void RegisterAutomationServerAtStart()
{
    CAutomationApplication::CAutomationApplicationFactory::UpdateRegistry(true);
    RegisterAutomationTypeLib();
}
