/*
 * Lets one process per user hold an flock lock and answer on a Unix socket, so that a later start
 * can detect it and bring it forward. Registering takes the lock first and only then replaces the
 * socket, whose requests GLib's main loop hands to a callback that posts to the main frame. The
 * searching side tests the lock, then connects. Both sides derive the same paths from the folder
 * and class name, and the descriptors sit in one static state that unregistering resets.
 */
#include "program/RunningInstance.h"

#include "app/AppMainFrame.h"
#include "platform/os/XdgFolders.h"
#include "platform/text/CodePage.h"
#include "system/Path.h"
#include "values/StrUtil.h"

#include <glib-unix.h>
#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A descriptor of -1 or a watch of 0 means not held; lockFd >= 0 is what marks this process as
// registered.
struct InstanceState
{
    int lockFd = -1;
    int listenFd = -1;
    guint watch = 0;
    int activations = 0;
};

InstanceState& State()
{
    static InstanceState state;
    return state;
}

std::string FsPath(const CString& path)
{
    return AnsiToUtf8(path.view());
}

std::string LockPath()
{
    return FsPath(GetInstanceFolder() + GetMainWindowClassName() + ".lock");
}

std::string SocketPath()
{
    return FsPath(GetInstanceFolder() + GetMainWindowClassName() + ".sock");
}

bool FillAddress(sockaddr_un& address)
{
    std::string path = SocketPath();
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The terminating zero must fit too: with Linux's 108-byte sun_path, a path of 107 bytes
    // passes and one of 108 is refused.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int Connect()
{
    sockaddr_un address;
    if (!FillAddress(address))
        return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

gboolean OnRequest(gint fd, GIOCondition, gpointer)
{
    int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return G_SOURCE_CONTINUE;
    char request = 0;
    // One byte: 'A' asks for the front; a bare connection only asks whether we are here.
    if (read(client, &request, 1) == 1 && request == 'A')
    {
        // Counted before the frame is looked up, so a request that arrives without a main frame
        // still shows in the count.
        ++State().activations;
        if (CAppMainFrame* frame = GetAppMainFrame())
            frame->PostMessage(WM_APP_ACTIVATE);
    }
    close(client);
    return G_SOURCE_CONTINUE;
}

} // namespace

CString GetMainWindowClassName()
{
    return "_" + LoadResString(2);
}

CString GetInstanceFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    CString folder;
    struct stat st{};
    // The mask rejects any group or other permission: 0700 & 077 is 0, while 0750 & 077 leaves 050
    // and selects the fallback folder.
    if (runtime && *runtime && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
        (st.st_mode & 077) == 0)
        folder = Utf8ToAnsi(runtime);
    else
    {
        folder = CombinePath(GetQelmDataFolder(), "run");
        CreateFolderPath(GetQelmDataFolder());
        mkdir(FsPath(folder).c_str(), 0700);
        // mkdir leaves the mode of an existing folder alone, so it is set here as well.
        chmod(FsPath(folder).c_str(), 0700);
    }
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder;
}

bool RegisterRunningInstance()
{
    InstanceState& s = State();
    if (s.lockFd >= 0)
        return true;
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor, which would hold
    // the lock beyond this process.
    int fd = open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        close(fd);
        return false;
    }
    s.lockFd = fd;
    sockaddr_un address;
    // From here on a failure still returns true: the lock is held, but without a listener other
    // starts cannot connect.
    if (!FillAddress(address))
        return true;
    // The lock is ours, so a socket file left there is from an instance that has gone.
    unlink(address.sun_path);
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return true;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0)
    {
        close(listener);
        return true;
    }
    chmod(address.sun_path, 0600);
    s.listenFd = listener;
    s.watch = g_unix_fd_add(listener, G_IO_IN, OnRequest, nullptr);
    return true;
}

void UnregisterRunningInstance()
{
    InstanceState& s = State();
    if (s.watch)
        g_source_remove(s.watch);
    if (s.listenFd >= 0)
    {
        close(s.listenFd);
        // Removed while the lock is still held; after its release a new instance could already
        // have bound its own socket at this path.
        unlink(SocketPath().c_str());
    }
    if (s.lockFd >= 0)
        close(s.lockFd);
    s.watch = 0;
    s.listenFd = -1;
    s.lockFd = -1;
}

bool FindRunningInstance()
{
    // flock treats a second open of the file as a separate holder, so without this test the
    // process would find itself.
    if (State().lockFd >= 0)
        return false;
    int fd = open(LockPath().c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    if (!held)
        return false;
    int s = Connect();
    if (s < 0)
        return false;
    close(s);
    return true;
}

bool ActivateRunningInstance()
{
    int s = Connect();
    if (s < 0)
        return false;
    char request = 'A';
    // Success means the byte was handed to the socket, not that the window has come forward.
    bool ok = write(s, &request, 1) == 1;
    close(s);
    return ok;
}

int GetActivationRequestCount()
{
    return State().activations;
}
