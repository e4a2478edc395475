// The session-bus transport on a bus of the test's own (the test runs under dbus-run-session):
// the bytes of requests and replies, one object per calling connection, its release when the
// connection leaves, the name held by one service only, and a call nobody answers.
#include "platform/com/SessionBus.h"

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

} // namespace
