#pragma once

// The main program's driver of the fixed-asset register's export object ("QELMDorregExport.Export"):
// one method that takes an XML command text and answers the register's XML reply. The register
// is reached through the class registry under its ProgID; when no class is registered there,
// the creation fails with REGDB_E_CLASSNOTREG and the caller tells the user the register is
// missing.

#include "platform/com/Dispatch.h"

inline constexpr const char* kDorregExportProgId = "QELMDorregExport.Export";
inline constexpr DISPID kDorregRunCommandId = 0x60030000;

class CDorregExportDispatch : public COleDispatchDriver
{
public:
    // Creates the register's object by its ProgID.
    HRESULT Create() { return CreateDispatch(kDorregExportProgId); }
    // The command (the program's text) as one BSTR, the reply as the program's text. A failed
    // call answers its HRESULT, with its text in LastErrorText, and an empty reply.
    HRESULT RunCommand(const CString& xml, CString& reply);
};
