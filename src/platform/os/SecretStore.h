#pragma once

// Where a password the user asked to keep is kept: the desktop's secret service, never a file.
// The store is chosen once for the program (the tests choose an in-memory store or one that
// answers as if no secret service ran); each entry is found by the schema's name and the user's
// e-mail address.

#include "platform/text/String.h"

#include <vector>

class ISecretStore
{
public:
    virtual ~ISecretStore() = default;
    // False when nothing could be stored (no secret service answers).
    virtual bool Store(const char* schema, const CString& user, const CString& secret) = 0;
    // False when no secret is kept for the user.
    virtual bool Lookup(const char* schema, const CString& user, CString& secret) = 0;
    virtual void Clear(const char* schema, const CString& user) = 0;
};

// The desktop's secret service through libsecret. Without a session bus it answers as if none
// ran, rather than let the library try to start one.
ISecretStore& DesktopSecretStore();

// For the tests: secrets kept in this process only, and a store that keeps nothing.
class CMemorySecretStore : public ISecretStore
{
public:
    bool Store(const char* schema, const CString& user, const CString& secret) override;
    bool Lookup(const char* schema, const CString& user, CString& secret) override;
    void Clear(const char* schema, const CString& user) override;
    int Count() const;

private:
    struct Entry
    {
        CString schema;
        CString user;
        CString secret;
    };
    std::vector<Entry> m_entries;
};

class CNoSecretService : public ISecretStore
{
public:
    bool Store(const char*, const CString&, const CString&) override { return false; }
    bool Lookup(const char*, const CString&, CString&) override { return false; }
    void Clear(const char*, const CString&) override {}
};

// The store every caller uses (not owned); null brings back the desktop's.
void SetSecretStore(ISecretStore* store);
ISecretStore& GetSecretStore();
