#include "integration/pellor/DdeConversation.h"

#include "platform/os/Clock.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kAttempts = 3;

// A client answers no transaction of the server.
DDE_HDDEDATA NoDataCallback(unsigned, unsigned, DDE_HCONV, DDE_HSZ, DDE_HSZ, DDE_HDDEDATA, uintptr_t, uintptr_t)
{
    return 0;
}

} // namespace

CDdeConversation::~CDdeConversation() { Disconnect(); }

bool CDdeConversation::Connect(const char* topic)
{
    IDdeml& dde = GetDdeml();
    if (InstanceId == 0) {
        const uint32_t rc = dde.DdeInitialize(&InstanceId, &NoDataCallback, APPCMD_CLIENTONLY);
        if (rc != DMLERR_NO_ERROR) {
            InstanceId = 0;
            LastError = rc;
            return false;
        }
    }
    if (ServiceHandle == 0)
        ServiceHandle = dde.DdeCreateStringHandle(InstanceId, kPellorDdeService, CP_WINANSI);
    if (TopicHandle != 0) {
        dde.DdeFreeStringHandle(InstanceId, TopicHandle);
        TopicHandle = 0;
    }
    if (ServiceHandle != 0)
        TopicHandle = dde.DdeCreateStringHandle(InstanceId, topic ? topic : "", CP_WINANSI);
    if (ServiceHandle == 0 || TopicHandle == 0) {
        LastError = dde.DdeGetLastError(InstanceId);
        return false;
    }
    for (int attempt = 0; attempt < kAttempts && Conversation == 0; ++attempt) {
        if (attempt > 0)
            SleepMs(kDdeRetryWaitMs);
        Conversation = dde.DdeConnect(InstanceId, ServiceHandle, TopicHandle);
        if (Conversation == 0) {
            LastError = dde.DdeGetLastError(InstanceId);
            if (LastError != DMLERR_NO_CONV_ESTABLISHED)
                break;
        }
    }
    return Conversation != 0;
}

bool CDdeConversation::Execute(const char* command, uint32_t timeoutMs)
{
    IDdeml& dde = GetDdeml();
    const char* text = command ? command : "";
    const auto size = static_cast<uint32_t>(std::strlen(text) + 1);
    uint32_t result = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        result = 0;
        dde.DdeClientTransaction(reinterpret_cast<const uint8_t*>(text), size, Conversation, 0, 0, XTYP_EXECUTE,
                                 timeoutMs, &result);
        const uint32_t flags = result & 0xFFFF;
        if (flags == DDE_FACK || flags == DDE_FBUSY)
            break;
        if (attempt + 1 < kAttempts)
            SleepMs(kDdeRetryWaitMs);
    }
    const uint32_t flags = result & 0xFFFF;
    LastError = flags == DDE_FBUSY ? DDE_FBUSY : dde.DdeGetLastError(InstanceId);
    return flags == DDE_FACK;
}

bool CDdeConversation::Request(const char* item, CString& text)
{
    IDdeml& dde = GetDdeml();
    text.Empty();
    const DDE_HSZ itemHandle = dde.DdeCreateStringHandle(InstanceId, item ? item : "", CP_WINANSI);
    if (itemHandle == 0) {
        LastError = dde.DdeGetLastError(InstanceId);
        return false;
    }
    uint32_t result = 0;
    const DDE_HDDEDATA data = dde.DdeClientTransaction(nullptr, 0, Conversation, itemHandle, CF_TEXT, XTYP_REQUEST,
                                                       kDdeRequestTimeoutMs, &result);
    LastError = (result & 0xFFFF) == DDE_FBUSY ? DDE_FBUSY : dde.DdeGetLastError(InstanceId);
    bool ok = false;
    if (data != 0) {
        const uint32_t size = dde.DdeGetData(data, nullptr, 0, 0);
        std::vector<uint8_t> bytes(size);
        const uint32_t got = size ? dde.DdeGetData(data, bytes.data(), size, 0) : 0;
        size_t length = 0;
        while (length < got && length < bytes.size() && bytes[length] != 0)
            ++length;
        text = CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(length));
        dde.DdeFreeDataHandle(data);
        ok = true;
    }
    dde.DdeFreeStringHandle(InstanceId, itemHandle);
    return ok;
}

void CDdeConversation::Disconnect()
{
    IDdeml& dde = GetDdeml();
    if (ServiceHandle != 0) {
        dde.DdeFreeStringHandle(InstanceId, ServiceHandle);
        ServiceHandle = 0;
    }
    if (TopicHandle != 0) {
        dde.DdeFreeStringHandle(InstanceId, TopicHandle);
        TopicHandle = 0;
    }
    if (Conversation != 0) {
        dde.DdeDisconnect(Conversation);
        Conversation = 0;
    }
    if (InstanceId != 0) {
        dde.DdeUninitialize(InstanceId);
        InstanceId = 0;
    }
}
