#pragma once

// The interface of the mapping server: one call, a command document in and a reply document
// out, both as strings.

#include "platform/com/Com.h"

// {86FB0F25-B0EA-441D-B2F1-D18326867541}, ProgID "QELMBokf".
extern const CLSID CLSID_MappingServer;
// {DC363EF4-6BC5-44E6-9B41-E558BA2286BF}
extern const IID IID_IMappingServer;
constexpr const char* kMappingServerProgId = "QELMBokf";

class IMappingServer : public IUnknown
{
public:
    // The reply is allocated with SysAllocString(Len); the caller frees it.
    virtual HRESULT RunCommand(BSTR request, BSTR* reply) = 0;

protected:
    ~IMappingServer() = default;
};
