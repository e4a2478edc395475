#pragma once

// The DDE client calls through which the program talks to the Pellor program's DDE server,
// as a port of our own: there is no DDE on this desktop, so the default answers every
// connection with "no conversation established", and tests register a scripted server.
// Names, arguments and codes are those of the DDE management library the Pellor program
// serves.

#include <cstdint>

using DDE_HSZ = uintptr_t;      // string handle, 0 none
using DDE_HCONV = uintptr_t;    // conversation handle, 0 none
using DDE_HDDEDATA = uintptr_t; // data handle, 0 none

// The callback a client instance registers; the program's answers every transaction with no
// data.
using DdeCallback = DDE_HDDEDATA (*)(unsigned type, unsigned format, DDE_HCONV conversation, DDE_HSZ first,
                                     DDE_HSZ second, DDE_HDDEDATA data, uintptr_t data1, uintptr_t data2);

constexpr uint32_t DDE_FACK = 0x8000;
constexpr uint32_t DDE_FBUSY = 0x4000;
constexpr uint32_t DMLERR_NO_ERROR = 0;
constexpr uint32_t DMLERR_DLL_NOT_INITIALIZED = 0x4003;
constexpr uint32_t DMLERR_NO_CONV_ESTABLISHED = 0x400A;
constexpr uint32_t DMLERR_INVALIDPARAMETER = 0x4006;
constexpr uint32_t APPCMD_CLIENTONLY = 0x00000010;
constexpr uint32_t XTYP_EXECUTE = 0x4050;
constexpr uint32_t XTYP_REQUEST = 0x20B0;
constexpr unsigned CF_TEXT = 1;
constexpr int CP_WINANSI = 1004;

class IDdeml
{
public:
    virtual ~IDdeml() = default;
    // DMLERR_NO_ERROR and the new instance in *instanceId, or the error.
    virtual uint32_t DdeInitialize(uint32_t* instanceId, DdeCallback callback, uint32_t commands) = 0;
    virtual DDE_HSZ DdeCreateStringHandle(uint32_t instanceId, const char* text, int codePage) = 0;
    virtual bool DdeFreeStringHandle(uint32_t instanceId, DDE_HSZ handle) = 0;
    // 0 when no server answers; the error is then in DdeGetLastError.
    virtual DDE_HCONV DdeConnect(uint32_t instanceId, DDE_HSZ service, DDE_HSZ topic) = 0;
    // data/size: the execute command's bytes (null for a request). *result gets the
    // transaction's flags (DDE_FACK, DDE_FBUSY or neither). A request answers its data handle.
    virtual DDE_HDDEDATA DdeClientTransaction(const uint8_t* data, uint32_t size, DDE_HCONV conversation,
                                              DDE_HSZ item, unsigned format, uint32_t type, uint32_t timeoutMs,
                                              uint32_t* result) = 0;
    // Copies up to maxBytes from offset; with a null target answers the data's size.
    virtual uint32_t DdeGetData(DDE_HDDEDATA data, uint8_t* target, uint32_t maxBytes, uint32_t offset) = 0;
    virtual bool DdeFreeDataHandle(DDE_HDDEDATA data) = 0;
    virtual bool DdeDisconnect(DDE_HCONV conversation) = 0;
    virtual bool DdeUninitialize(uint32_t instanceId) = 0;
    virtual uint32_t DdeGetLastError(uint32_t instanceId) = 0;
};

// No DDE server exists here: instances and string handles are given out, every connection
// fails with DMLERR_NO_CONV_ESTABLISHED.
class CUnavailableDdeml : public IDdeml
{
public:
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

private:
    uint32_t m_lastError = DMLERR_NO_ERROR;
    uint32_t m_nextInstance = 1;
    DDE_HSZ m_nextHandle = 1;
};

// Registers the DDE library every conversation uses (not owned); null brings back the default.
void SetDdeml(IDdeml* ddeml);
IDdeml& GetDdeml();
