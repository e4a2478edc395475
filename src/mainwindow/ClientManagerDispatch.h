#pragma once

// The dispatch wrapper of the practice-management program's automation object
// "QELMKlienthanterare.Application". That object does not exist on this system, so every call
// answers the failure status 1 without calling anything; a caller's out values stay as they
// were. Status 0 would be success.

#include "platform/text/String.h"

class CClientManagerDispatch
{
public:
    static constexpr const char* kProgId = "QELMKlienthanterare.Application";
    static constexpr int kFailed = 1;

    // Dispatch id 2: four texts, one integer out.
    int Invoke2(const CString& a, const CString& b, const CString& c, const CString& d, int& out);
    // Dispatch id 3: four texts, one integer, one text.
    int Invoke3(const CString& a, const CString& b, const CString& c, const CString& d, int number,
                const CString& text);
    // Dispatch id 4: five texts.
    int Invoke4(const CString& a, const CString& b, const CString& c, const CString& d, const CString& e);
    // Dispatch id 8: four texts, one text out.
    int Invoke8(const CString& a, const CString& b, const CString& c, const CString& d, CString& out);
    // Dispatch id 10: five texts, two integers out; on success each flag tells whether its
    // integer is not 0.
    int Invoke10(const CString& a, const CString& b, const CString& c, const CString& d, const CString& e,
                 bool& first, bool& second);
};
