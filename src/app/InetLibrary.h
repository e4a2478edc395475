#pragma once

// CInetLibrary: the internet library the program update downloads with. Every call answers
// true on success; a failed download leaves the library's own error text. The program's form
// is built on libcurl and fetches http and https addresses only.

#include "platform/text/String.h"

#include <cstdint>

inline constexpr uint32_t kInetModem = 0x01;
inline constexpr uint32_t kInetConnectionConfigured = 0x40;
// What a fetch says when the server cannot be reached (no network, no such host, no answer).
inline constexpr const char* kInetUnreachableText =
    "Tjänsten kunde inte nås. Kontrollera att datorn är ansluten till internet och försök igen.";

class CInetLibrary
{
public:
    virtual ~CInetLibrary() = default;
    // Whether the library can be used at all, and whether it has the function of the name.
    virtual bool Load() { return true; }
    virtual void Free() {}
    virtual bool HasFunction(const char* name) { (void)name; return true; }

    // Stores the page or file of the address under the local path (cp1252).
    virtual bool INetGetWebPage(const char* address, const char* localPath, CString& error) = 0;
    virtual bool INetGetWebFile(const char* address, const char* localPath, CString& error) = 0;
    // True when the computer is connected. Flags: kInetModem, a dial-up connection is open (name:
    // that connection's), and kInetConnectionConfigured.
    virtual bool INetGetState(uint32_t& state, CString& name) = 0;
    virtual bool INetHangup() = 0;
};

// http and https only, never redirected to another scheme, at most kInetMaxFileSize bytes a
// file; the file is written under a temporary name and renamed into place, so a failed fetch
// leaves no part of a file behind. There are no dial-up connections.
class CCurlInetLibrary : public CInetLibrary
{
public:
    static constexpr int64_t kInetMaxFileSize = 64LL * 1024 * 1024;

    bool INetGetWebPage(const char* address, const char* localPath, CString& error) override;
    bool INetGetWebFile(const char* address, const char* localPath, CString& error) override;
    bool INetGetState(uint32_t& state, CString& name) override;
    bool INetHangup() override { return true; }

    // Whether the address is one the library fetches (an http or https address).
    static bool IsFetchableAddress(const char* address);
    // The user's text for a failed transfer: the library's result code and the server's
    // status (0 when none came).
    static CString DescribeFailure(int code, long httpStatus);
};

// The library in use (the libcurl one unless a test put its own).
CInetLibrary& GetInetLibrary();
void SetInetLibrary(CInetLibrary* library);
