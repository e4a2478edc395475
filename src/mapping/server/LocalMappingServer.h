#pragma once

// The program's own mapping server: answers the five commands of the mapping-server protocol
// from the base chart and the standard charts installed in the template folder, and reads and
// writes mapping-table files (".IKT"). Clients reach it only through CoCreateInstance of
// CLSID_MappingServer; only the program's start-up and the tests include this header.

#include "mapping/MappingServerInterface.h"
#include "platform/text/String.h"

#include <atomic>

class CLocalMappingServer final : public IMappingServer
{
public:
    // A new server object with one reference.
    static CLocalMappingServer* Create();

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT RunCommand(BSTR request, BSTR* reply) override;

    // The reply document to a request document, both cp1252 texts. Every request, also one that
    // does not parse, gets a reply whose Status is "OK" or "FEL".
    static CString Answer(const CString& request);

private:
    CLocalMappingServer() = default;
    ~CLocalMappingServer() = default;

    std::atomic<ULONG> m_references{1};
};

// The server's error numbers ("Felnr").
enum EMappingServerError
{
    kMappingErrorUnknownCommand = 1,
    kMappingErrorFileMissing = 2,
    kMappingErrorNoMappingTable = 3,
    kMappingErrorSaveFailed = 4,
    kMappingErrorDataFile = 5,
    kMappingErrorUnknownChartType = 6,
    kMappingErrorUnreadableRequest = 7,
};

// Registers the server's class factory under CLSID_MappingServer and the ProgID "QELMBokf".
void RegisterMappingServer();

// Test seam: the folder the server's data files are read from (empty: the template folder).
// Setting it drops the data read so far, so that the next command reads the files anew.
void SetMappingServerDataFolderForTesting(const CString& folder);
