/*
 * Keeps and finds passwords by schema name and user, in the desktop's secret service or in a
 * vector in memory. GetSecretStore hands out the store chosen with SetSecretStore and falls back
 * to the desktop one. The desktop methods give up early when no session bus address is set;
 * otherwise they run one at a time under a single mutex, which also guards the list of schemas.
 * Texts are turned into UTF-8 for libsecret, and a found secret is turned back.
 */
#include "platform/os/SecretStore.h"

#include "platform/text/CodePage.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <mutex>

namespace {

std::mutex& StoreMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Without a session bus GIO would try to start one for the lookup; a program without a desktop
// session simply has no secret service.
bool HasSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && *address;
}

// Call with StoreMutex held: the list is searched and extended here without a lock of its own.
const SecretSchema* SchemaFor(const char* name)
{
    // One schema per name; the program uses one name, so the list stays short.
    static std::vector<std::pair<std::string, SecretSchema*>> schemas;
    for (auto& entry : schemas)
        if (entry.first == name)
            return entry.second;
    // Schemas stay allocated for the life of the process. The list holds pointers, so a returned
    // schema stays valid when the vector grows.
    auto* schema = new SecretSchema{};
    // SecretSchema holds only a pointer to its name, so it gets a copy that does not depend on the
    // caller's buffer.
    char* ownName = g_strdup(name);
    schema->name = ownName;
    schema->flags = SECRET_SCHEMA_NONE;
    // The same attribute name "user" must be passed in the store, lookup and clear calls below, or
    // libsecret rejects the attributes.
    schema->attributes[0] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
    schema->attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
    schemas.emplace_back(name, schema);
    return schema;
}

class CDesktopSecretStore : public ISecretStore
{
public:
    bool Store(const char* schema, const CString& user, const CString& secret) override
    {
        if (!HasSessionBus())
            return false;
        std::lock_guard<std::mutex> lock(StoreMutex());
        std::string userUtf8 = AnsiToUtf8(user.GetString());
        std::string secretUtf8 = AnsiToUtf8(secret.GetString());
        GError* error = nullptr;
        // The schema name doubles as the label of the item. The null after the secret is the
        // cancellable, and the last null ends the attribute list. Storing again for the same user
        // replaces the earlier secret.
        gboolean stored = secret_password_store_sync(SchemaFor(schema), SECRET_COLLECTION_DEFAULT, schema,
                                                     secretUtf8.c_str(), nullptr, &error, "user",
                                                     userUtf8.c_str(), nullptr);
        if (error)
            g_error_free(error);
        return stored != FALSE;
    }

    bool Lookup(const char* schema, const CString& user, CString& secret) override
    {
        if (!HasSessionBus())
            return false;
        std::lock_guard<std::mutex> lock(StoreMutex());
        std::string userUtf8 = AnsiToUtf8(user.GetString());
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(SchemaFor(schema), nullptr, &error, "user", userUtf8.c_str(), nullptr);
        if (error)
            g_error_free(error);
        // Null stands for both "no such entry" and a failed call; in either case the caller's
        // secret is left as it was.
        if (!found)
            return false;
        secret = Utf8ToAnsi(found);
        secret_password_free(found);
        return true;
    }

    void Clear(const char* schema, const CString& user) override
    {
        if (!HasSessionBus())
            return;
        std::lock_guard<std::mutex> lock(StoreMutex());
        std::string userUtf8 = AnsiToUtf8(user.GetString());
        GError* error = nullptr;
        secret_password_clear_sync(SchemaFor(schema), nullptr, &error, "user", userUtf8.c_str(), nullptr);
        if (error)
            g_error_free(error);
    }
};

// Null means the desktop store. A store set here must outlive its use, as only the pointer is
// kept.
ISecretStore* g_store = nullptr;

} // namespace

ISecretStore& DesktopSecretStore()
{
    static CDesktopSecretStore store;
    return store;
}

bool CMemorySecretStore::Store(const char* schema, const CString& user, const CString& secret)
{
    // Replacing in place keeps at most one entry per schema and user, which is why Clear can stop
    // at its first match.
    for (Entry& entry : m_entries)
        if (entry.schema == schema && entry.user == user)
        {
            entry.secret = secret;
            return true;
        }
    m_entries.push_back({CString(schema), user, secret});
    return true;
}

bool CMemorySecretStore::Lookup(const char* schema, const CString& user, CString& secret)
{
    for (const Entry& entry : m_entries)
        if (entry.schema == schema && entry.user == user)
        {
            secret = entry.secret;
            return true;
        }
    return false;
}

void CMemorySecretStore::Clear(const char* schema, const CString& user)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].schema == schema && m_entries[i].user == user)
        {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

int CMemorySecretStore::Count() const
{
    return static_cast<int>(m_entries.size());
}

void SetSecretStore(ISecretStore* store)
{
    g_store = store;
}

ISecretStore& GetSecretStore()
{
    return g_store ? *g_store : DesktopSecretStore();
}
