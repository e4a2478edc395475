/*
 * Downloads http and https files with libcurl and reports the network state. Both download methods
 * run Fetch, which streams the body through WriteToFile into a ".part" file and renames that to
 * the target once transfer and close have succeeded. A Sink on Fetch's stack carries the file, the
 * byte count and the size verdict between the two, and DescribeFailure words most transfer errors.
 */
#include "app/InetLibrary.h"

#include <gio/gio.h>

#include "platform/text/CodePage.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <unistd.h>

namespace
{
CCurlInetLibrary g_curlLibrary;
CInetLibrary* g_library = nullptr;

struct Sink
{
    FILE* file = nullptr;
    int64_t written = 0;
    bool tooLarge = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // Counts what really arrives, for a server that announces no length. Exactly 67108864 bytes
    // still pass.
    if (sink->written + static_cast<int64_t>(bytes) > CCurlInetLibrary::kInetMaxFileSize)
    {
        sink->tooLarge = true;
        // Taking fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR; tooLarge
        // tells this apart from a failed disk write.
        return 0;
    }
    sink->written += static_cast<int64_t>(bytes);
    return std::fwrite(data, 1, bytes, sink->file);
}

bool Fetch(const char* address, const char* localPath, CString& error)
{
    error.Empty();
    if (!CCurlInetLibrary::IsFetchableAddress(address))
    {
        error.Format("Ogiltig adress: %s", address ? address : "");
        return false;
    }
    static std::once_flag once;
    // libcurl's global set-up must come before the first handle; call_once makes simultaneous
    // first callers wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const std::string target = AnsiToUtf8(localPath ? localPath : "");
    // Lies beside the target, so the rename stays within one folder and an existing file is kept
    // until the new one is complete.
    const std::string partial = target + ".part";
    Sink sink;
    sink.file = std::fopen(partial.c_str(), "wb");
    if (!sink.file)
    {
        error.Format("Kan ej skapa '%s'.", localPath ? localPath : "");
        return false;
    }
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        std::fclose(sink.file);
        unlink(partial.c_str());
        error = "Internetbiblioteket kunde inte startas.";
        return false;
    }
    const std::string url = AnsiToUtf8(address);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The address check sees just the first address; this holds redirect targets to the same
    // schemes.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The options are read as long through a variable argument list, hence the "L" on the numbers.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(CCurlInetLibrary::kInetMaxFileSize));
    // Without this the server's error page for a status such as 404 would be stored as the file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Keeps libcurl from using signals for its timeouts, which matters when threads are running.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode result = curl_easy_perform(curl);
    long httpStatus = 0;
    // Has to be read before the handle is cleaned up; it stays 0 if no response came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpStatus);
    curl_easy_cleanup(curl);
    // Buffered bytes may reach the disk only now, so a full disk can show up first in the result
    // of the close.
    const bool closed = std::fclose(sink.file) == 0;
    // The order matters: the rename is tried only after a good transfer and a good close.
    if (result != CURLE_OK || !closed || std::rename(partial.c_str(), target.c_str()) != 0)
    {
        unlink(partial.c_str());
        if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            error = "Filen är för stor.";
        else
            error = CCurlInetLibrary::DescribeFailure(static_cast<int>(result), httpStatus);
        return false;
    }
    return true;
}
}  // namespace

CString CCurlInetLibrary::DescribeFailure(int code, long httpStatus)
{
    // Failures to reach the server or keep in contact share one text; the status is used only for
    // an HTTP error.
    switch (static_cast<CURLcode>(code)) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return kInetUnreachableText;
    case CURLE_HTTP_RETURNED_ERROR: {
        CString text;
        text.Format("Servern svarade med felkod %ld.", httpStatus);
        return text;
    }
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
        return "Den säkra förbindelsen med servern kunde inte upprättas.";
    case CURLE_WRITE_ERROR:
        return "Filen kunde inte skrivas.";
    default: {
        CString text;
        text.Format("Hämtningen misslyckades (felkod %d).", code);
        return text;
    }
    }
}

bool CCurlInetLibrary::IsFetchableAddress(const char* address)
{
    const CString text = address ? address : "";
    return text.Left(7).CompareNoCase("http://") == 0 || text.Left(8).CompareNoCase("https://") == 0;
}

bool CCurlInetLibrary::INetGetWebPage(const char* address, const char* localPath, CString& error)
{
    return Fetch(address, localPath, error);
}

bool CCurlInetLibrary::INetGetWebFile(const char* address, const char* localPath, CString& error)
{
    return Fetch(address, localPath, error);
}

bool CCurlInetLibrary::INetGetState(uint32_t& state, CString& name)
{
    // There are no dial-up connections here: a connection is always configured, the modem bit is
    // never set, and "connected" is what the desktop's network monitor says.
    state = kInetConnectionConfigured;
    name.Empty();
    // The default monitor belongs to GLib and is not released here.
    GNetworkMonitor* monitor = g_network_monitor_get_default();
    return monitor && g_network_monitor_get_network_available(monitor);
}

CInetLibrary& GetInetLibrary() { return g_library ? *g_library : g_curlLibrary; }
void SetInetLibrary(CInetLibrary* library) { g_library = library; }
