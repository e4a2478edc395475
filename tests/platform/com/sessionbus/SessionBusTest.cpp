// The session-bus transport on a bus of the test's own (the test runs under dbus-run-session):
// the bytes of requests and replies, one object per calling connection, its release when the
// connection leaves, the name held by one service only, and a call nobody answers.
#include "platform/com/SessionBus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

const SessionBusAddress kAddress = {"QELMArdeno.TransportTest", "/QELMArdeno/TransportTest", "QELMArdeno.TransportTest"};
const std::vector<SessionBusMethod> kMethods = {{"Version", false}, {"Echo", true}};

std::atomic<int> g_made{0};
std::atomic<int> g_released{0};

class CEchoTarget : public CBusCallTarget
{
public:
    CEchoTarget() : m_id(++g_made) {}
    ~CEchoTarget() override { ++g_released; }
    std::string Call(const std::string& method, const std::string& request) override
    {
        return std::to_string(m_id) + ":" + method + ":" + request;
    }

private:
    int m_id;
};

// The service on a thread of its own, started before the constructor returns.
class CRunningService
{
public:
    CRunningService(unsigned idleSeconds = 0)
        : service(kAddress, kMethods, [] { return std::make_unique<CEchoTarget>(); })
    {
        service.SetIdleTimeout(idleSeconds);
        service.onLastReleased = [this] {
            std::lock_guard<std::mutex> lock(mutex);
            ++lastReleases;
            changed.notify_all();
        };
        thread = std::thread([this] {
            std::string error;
            const CSessionBusService::StartResult started = service.Start(error);
            {
                std::lock_guard<std::mutex> lock(mutex);
                result = started;
                ready = true;
                changed.notify_all();
            }
            if (started == CSessionBusService::START_OK)
                service.Run();
            std::lock_guard<std::mutex> lock(mutex);
            ended = true;
            changed.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(30), [this] { return ready; });
    }
    ~CRunningService()
    {
        service.Quit();
        thread.join();
    }
    // Bounded: some changes (an object's release) are not signalled, so the wait looks again
    // every few milliseconds.
    template <class Predicate>
    bool WaitFor(Predicate predicate)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            changed.wait_for(lock, std::chrono::milliseconds(10));
        }
        return true;
    }

    CSessionBusService service;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool ready = false;
    bool ended = false;
    int lastReleases = 0;
    CSessionBusService::StartResult result = CSessionBusService::START_NO_BUS;
};

TEST(SessionBus, OneObjectPerConnectionWithTheBytesUnchanged)
{
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    CRunningService running;
    ASSERT_EQ(running.result, CSessionBusService::START_OK);
    const int madeBefore = g_made;

    CSessionBusClient first, second;
    std::string reply, error;
    const std::string bytes("a\0b\xe5\xe4\xf6\xff", 7);
    ASSERT_TRUE(first.Call(kAddress, "Echo", &bytes, reply, error)) << error;
    const std::string id1 = std::to_string(madeBefore + 1);
    EXPECT_EQ(reply, id1 + ":Echo:" + bytes);
    ASSERT_TRUE(first.Call(kAddress, "Version", nullptr, reply, error)) << error;
    EXPECT_EQ(reply, id1 + ":Version:");
    ASSERT_TRUE(second.Call(kAddress, "Version", nullptr, reply, error)) << error;
    EXPECT_EQ(reply, std::to_string(madeBefore + 2) + ":Version:");
    const std::string empty;
    ASSERT_TRUE(first.Call(kAddress, "Echo", &empty, reply, error)) << error;
    EXPECT_EQ(reply, id1 + ":Echo:");
    EXPECT_EQ(g_made, madeBefore + 2);

    // The connection's departure releases its object; the last one's says so.
    const int releasedBefore = g_released;
    first.Close();
    EXPECT_TRUE(running.WaitFor([&] { return g_released == releasedBefore + 1; }));
    EXPECT_EQ(running.lastReleases, 0);
    second.Close();
    EXPECT_TRUE(running.WaitFor([&] { return running.lastReleases == 1; }));

    // A new connection gets a new object.
    CSessionBusClient third;
    ASSERT_TRUE(third.Call(kAddress, "Version", nullptr, reply, error)) << error;
    EXPECT_EQ(reply, std::to_string(madeBefore + 3) + ":Version:");
}

TEST(SessionBus, TheNameIsOneServiceOnlyAndAMissingServiceIsAnError)
{
    {
        CRunningService running;
        ASSERT_EQ(running.result, CSessionBusService::START_OK);
        CRunningService second;
        EXPECT_EQ(second.result, CSessionBusService::START_NAME_TAKEN);
    }
    CSessionBusClient client;
    std::string reply, error;
    EXPECT_FALSE(client.Call(kAddress, "Version", nullptr, reply, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(reply.empty());
}

TEST(SessionBus, AServiceNobodyCallsEndsAfterItsIdleTime)
{
    CRunningService running(1);
    ASSERT_EQ(running.result, CSessionBusService::START_OK);
    EXPECT_TRUE(running.WaitFor([&] { return running.ended; }));
}

TEST(SessionBus, WithoutABusNothingConnects)
{
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string keep = saved ? saved : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    CSessionBusClient client;
    std::string error;
    EXPECT_FALSE(client.Connect(error));
    EXPECT_FALSE(error.empty());
    setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
}

// A connection of the test's own, on a context of its own.
struct CRawConnection
{
    CRawConnection()
    {
        context = g_main_context_new();
        g_main_context_push_thread_default(context);
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        connection = g_dbus_connection_new_for_address_sync(
            address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        g_free(address);
        g_main_context_pop_thread_default(context);
    }
    ~CRawConnection()
    {
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        while (g_main_context_iteration(context, FALSE)) {
        }
        g_main_context_unref(context);
    }
    // A call to the bus itself; its answer comes after the bus has routed every earlier
    // message of this connection.
    GVariant* AskBus(const char* method, GVariant* parameters, const char* replyType)
    {
        return g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", method, parameters, G_VARIANT_TYPE(replyType),
                                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    }
    bool NameHasOwner(const std::string& name)
    {
        GVariant* result = AskBus("NameHasOwner", g_variant_new("(s)", name.c_str()), "(b)");
        gboolean owned = FALSE;
        if (result) {
            g_variant_get(result, "(b)", &owned);
            g_variant_unref(result);
        }
        return owned;
    }
    GMainContext* context = nullptr;
    GDBusConnection* connection = nullptr;
};

struct CPendingCall
{
    bool done = false;
    std::string reply;
    std::string error;
    static void Finished(GObject* source, GAsyncResult* result, gpointer data)
    {
        auto* pending = static_cast<CPendingCall*>(data);
        GError* failure = nullptr;
        GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &failure);
        if (answer) {
            GVariant* bytes = g_variant_get_child_value(answer, 0);
            gsize size = 0;
            const void* data = g_variant_get_fixed_array(bytes, &size, 1);
            pending->reply.assign(static_cast<const char*>(data), size);
            g_variant_unref(bytes);
            g_variant_unref(answer);
        } else {
            pending->error = failure ? failure->message : "failed";
            if (failure)
                g_error_free(failure);
        }
        pending->done = true;
    }
};

// A service on its way out gives its name back first: a call that reached it before still gets
// its answer, and from then on the name is free for the next owner (which a bus that knows the
// service starts), so no caller meets a connection that is about to close.
TEST(SessionBus, AReleasedNameAnswersWhatCameBeforeAndLeavesTheNameFree)
{
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    CSessionBusService service(kAddress, kMethods, [] { return std::make_unique<CEchoTarget>(); });
    std::string error;
    ASSERT_EQ(service.Start(error), CSessionBusService::START_OK) << error;
    CRawConnection caller;
    ASSERT_NE(caller.connection, nullptr);
    CPendingCall pending;
    g_main_context_push_thread_default(caller.context);
    g_dbus_connection_call(caller.connection, kAddress.busName.c_str(), kAddress.objectPath.c_str(),
                           kAddress.interfaceName.c_str(), "Version", nullptr, G_VARIANT_TYPE("(ay)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &CPendingCall::Finished, &pending);
    g_main_context_pop_thread_default(caller.context);
    // Routed to the service, which has not looked at it yet.
    ASSERT_TRUE(caller.NameHasOwner(kAddress.busName));
    service.ReleaseName();
    EXPECT_FALSE(caller.NameHasOwner(kAddress.busName));
    for (int i = 0; i < 3000 && !pending.done; ++i)
        if (!g_main_context_iteration(caller.context, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(pending.done);
    EXPECT_EQ(pending.error, "");
    EXPECT_NE(pending.reply.find(":Version:"), std::string::npos) << pending.reply;
    // A call now finds nobody here; the client does not take that for a leaving server.
    CSessionBusClient late;
    std::string reply;
    EXPECT_FALSE(late.Call(kAddress, "Version", nullptr, reply, error));
    EXPECT_FALSE(late.RecipientLeftWithoutReply()) << error;
}

// The owner of the name leaves the bus while it holds a call: the client learns that the
// recipient left without an answer, the one failure that a second call can mend.
TEST(SessionBus, TheClientKnowsARecipientThatLeftWithoutAnAnswer)
{
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    std::mutex mutex;
    std::condition_variable changed;
    bool owned = false;
    bool stop = false;
    // An owner that takes the name and closes its connection at the first call it receives.
    std::thread owner([&] {
        CRawConnection own;
        g_main_context_push_thread_default(own.context);
        GDBusMessageFilterFunction filter = [](GDBusConnection* connection, GDBusMessage* message, gboolean incoming,
                                                gpointer) -> GDBusMessage* {
            if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL &&
                g_strcmp0(g_dbus_message_get_member(message), "Version") == 0) {
                g_dbus_connection_close(connection, nullptr, nullptr, nullptr);
                g_object_unref(message);
                return nullptr;
            }
            return message;
        };
        g_dbus_connection_add_filter(own.connection, filter, nullptr, nullptr);
        GVariant* taken = own.AskBus("RequestName", g_variant_new("(su)", kAddress.busName.c_str(), 4u), "(u)");
        if (taken)
            g_variant_unref(taken);
        {
            std::lock_guard<std::mutex> lock(mutex);
            owned = taken != nullptr;
            changed.notify_all();
        }
        for (int i = 0; i < 3000; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stop)
                    break;
            }
            if (!g_main_context_iteration(own.context, FALSE))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        g_main_context_pop_thread_default(own.context);
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(30), [&] { return owned; });
    }
    CSessionBusClient client;
    std::string reply, error;
    const bool answered = client.Call(kAddress, "Version", nullptr, reply, error);
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    owner.join();
    ASSERT_TRUE(owned);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(client.RecipientLeftWithoutReply()) << error;
}

} // namespace
