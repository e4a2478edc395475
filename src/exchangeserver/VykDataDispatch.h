#pragma once

// The driver of the audit product's data component ("VykData.Komponent.2"), which imports a
// received audit basis's transfer folder. The component is an outside product and does not
// exist here: "installed" means a class registered under its ProgID with platform/com.

#include "platform/com/Dispatch.h"

inline constexpr const char* kVykDataProgId = "VykData.Komponent.2";

enum : DISPID
{
    DISPID_VykData_ProgramCode = 0x60020001,
    DISPID_VykData_OpenFolder = 0x60020002,
    DISPID_VykData_Import = 0x6002001c,
};

class CVykDataDispatch : public COleDispatchDriver
{
public:
    // Each answers the component's result; a failed call shows its text and answers false.
    bool SetProgramCode(const CString& code, HRESULT* hr = nullptr);
    bool OpenFolder(const CString& folder, bool flag, HRESULT* hr = nullptr);
    bool Import(HRESULT* hr = nullptr);
};

// The program code, then the folder (with true); false when the component or the folder is
// missing, and the program code's result after a failed call.
bool OpenVykDataFolder(CVykDataDispatch* component, const CString& folder);
// The program code the component expects: the server's setting "VykDataProgramCode".
CString GetVykDataProgramCode();
