#pragma once

// One DDE conversation with the Pellor program's DDE server (service "QELMPelr"): connect to a
// topic, send commands, request text items. Busy and unanswered servers get the retry rules
// below; every wait goes through the sleep seam (platform/os/Clock.h). GUI thread only.

#include "integration/pellor/Ddeml.h"
#include "platform/text/String.h"

#include <cstdint>

class CDdeConversation
{
public:
    CDdeConversation() = default;
    ~CDdeConversation();
    CDdeConversation(const CDdeConversation&) = delete;
    CDdeConversation& operator=(const CDdeConversation&) = delete;

    // A client-only instance (made once per object), the handles of the service and the topic,
    // then up to 3 connection attempts 500 ms apart, repeated only while no server answers.
    bool Connect(const char* topic);
    // Up to 3 execute transactions of the command's bytes with their terminating zero: an
    // acknowledgement ends with true, a busy answer ends at once (LastError 0x4000), anything
    // else waits 500 ms before the next attempt.
    bool Execute(const char* command, uint32_t timeoutMs);
    // One text request (10,000 ms); the text is the answer up to its first zero byte. True when
    // data came back, also when it is empty.
    bool Request(const char* item, CString& text);
    // Frees the handles, ends the conversation and the instance.
    void Disconnect();

    uint32_t InstanceId = 0;
    DDE_HSZ ServiceHandle = 0;
    DDE_HSZ TopicHandle = 0;
    DDE_HCONV Conversation = 0;
    uint32_t LastError = 0;
};

// The Pellor program's DDE service name.
inline constexpr const char* kPellorDdeService = "QELMPelr";
// The wait between two attempts of a connection or a command.
inline constexpr uint32_t kDdeRetryWaitMs = 500;
inline constexpr uint32_t kDdeRequestTimeoutMs = 10000;
