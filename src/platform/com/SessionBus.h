#pragma once

// The local transport of an automation object: a service on the user's D-Bus session bus that
// owns a well-known name and exports one object whose methods take and return byte arrays, and
// the client's call. One calling connection is one object: a target made at the connection's
// first call and released when the connection's unique name leaves the bus. The session bus
// admits only the user's own processes, so the service serves its user alone.
//
// The bytes cross unchanged: the program's own text, exactly as a Windows caller's BSTR converts
// from and to it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct _GDBusConnection;
struct _GMainContext;
struct _GMainLoop;
struct _GDBusNodeInfo;
struct _GVariant;
struct _GDBusMethodInvocation;

// The object of one calling connection.
class CBusCallTarget
{
public:
    virtual ~CBusCallTarget() = default;
    virtual std::string Call(const std::string& method, const std::string& request) = 0;
};

struct SessionBusMethod
{
    const char* name;
    bool takesRequest; // "ay" in; every method answers "ay"
};

struct SessionBusAddress
{
    std::string busName;
    std::string objectPath;
    std::string interfaceName;
};

class CSessionBusService
{
public:
    using TargetFactory = std::function<std::unique_ptr<CBusCallTarget>()>;
    CSessionBusService(SessionBusAddress address, std::vector<SessionBusMethod> methods, TargetFactory factory);
    ~CSessionBusService();
    CSessionBusService(const CSessionBusService&) = delete;
    CSessionBusService& operator=(const CSessionBusService&) = delete;

    enum StartResult { START_NO_BUS = -1, START_NAME_TAKEN = 0, START_OK = 1 };
    // Connects, exports the object and takes the name; the reason of a failure (the bus's own,
    // English) in error. Run the loop on the thread that started the service.
    StartResult Start(std::string& error);
    // Runs the service's main loop until Quit; Quit may be called from any thread.
    void Run();
    void Quit();
    // Gives the name back to the bus, so that a caller from now on reaches a new owner (the
    // bus activates one where it knows the service) instead of this connection, which is about
    // to close; then answers the calls the bus routed here before it took the name back. Once
    // only; the service serves no name afterwards.
    void ReleaseName();
    // Quits the loop once no target was ever made after this many seconds (0: never).
    void SetIdleTimeout(unsigned seconds) { m_idleSeconds = seconds; }

    int TargetCount() const { return static_cast<int>(m_targets.size()); }
    bool HasMadeTarget() const { return m_madeAny; }
    // Runs when the last living target is released.
    std::function<void()> onLastReleased;

private:
    static void OnMethodCall(_GDBusConnection*, const char* sender, const char*, const char*, const char* method,
                             _GVariant* parameters, _GDBusMethodInvocation* invocation, void* self);
    static void OnNameOwnerChanged(_GDBusConnection*, const char*, const char*, const char*, const char*,
                                   _GVariant* parameters, void* self);
    static int OnIdle(void* self);

    SessionBusAddress m_address;
    std::vector<SessionBusMethod> m_methods;
    TargetFactory m_factory;
    std::map<std::string, std::unique_ptr<CBusCallTarget>> m_targets;
    bool m_madeAny = false;
    unsigned m_idleSeconds = 0;
    _GMainContext* m_context = nullptr;
    _GMainLoop* m_loop = nullptr;
    _GDBusConnection* m_connection = nullptr;
    _GDBusNodeInfo* m_introspection = nullptr;
    unsigned m_objectId = 0;
    unsigned m_signalId = 0;
    bool m_ownsName = false;
};

// A client connection of its own (its own unique name on the bus): calls one method after
// another; a call to a name nobody owns activates its service when the bus knows one.
class CSessionBusClient
{
public:
    CSessionBusClient() = default;
    ~CSessionBusClient();
    CSessionBusClient(const CSessionBusClient&) = delete;
    CSessionBusClient& operator=(const CSessionBusClient&) = delete;

    bool Connect(std::string& error);
    // request null: a method without one. False, with the bus's reason, when the call fails.
    bool Call(const SessionBusAddress& address, const char* method, const std::string* request, std::string& reply,
              std::string& error, int timeoutMs = -1);
    // The last call failed because the connection that owned the name left the bus without an
    // answer: a server on its way out. The name is free again, so a second call reaches the
    // next owner.
    bool RecipientLeftWithoutReply() const { return m_recipientLeft; }
    void Close();

private:
    _GDBusConnection* m_connection = nullptr;
    bool m_recipientLeft = false;
};
