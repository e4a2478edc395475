/*
 * Carries byte-array method calls over the D-Bus session bus, with a service that answers and a
 * client that blocks until it has its answer. Start ties the object and the bus signal to the
 * service's own GLib context, and Run dispatches them from there. OnMethodCall finds or makes the
 * caller's target under its unique bus name, and OnNameOwnerChanged drops that target when the
 * name goes. The target map has no lock: the callbacks change it on the thread that iterates the
 * context. On the way out, ReleaseName comes after Start and before the destructor, while the
 * object is still exported.
 */
#include "platform/com/SessionBus.h"

#include <gio/gio.h>

namespace {

// Takes ownership of the error and frees it, so the caller must not read it afterwards. The
// fallback serves when there is no error or it has no message.
std::string ErrorText(GError* error, const char* fallback)
{
    std::string text = error && error->message ? error->message : fallback;
    if (error)
        g_error_free(error);
    return text;
}

// A connection of its own to the session bus, so that each client and the service have their
// own unique name.
GDBusConnection* ConnectSessionBus(std::string& error)
{
    GError* failure = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    if (!address) {
        error = ErrorText(failure, "no session bus");
        return nullptr;
    }
    // The first flag takes the client's part in the authentication, the second makes GDBus say
    // Hello to the bus, which is what earns the connection its unique name. GLib's shared bus
    // connection would give two users in one process the same name, and so the same target.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &failure);
    g_free(address);
    if (!connection) {
        error = ErrorText(failure, "cannot connect to the session bus");
        return nullptr;
    }
    // A process that serves or calls must not end because the bus went away.
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    return connection;
}

// GDBus checks incoming calls against this description, so OnMethodCall sees only the declared
// methods, with either no argument or exactly one "ay". Names go into the XML as they stand and
// must therefore be plain D-Bus names.
std::string Introspection(const SessionBusAddress& address, const std::vector<SessionBusMethod>& methods)
{
    std::string xml = "<node><interface name='" + address.interfaceName + "'>";
    for (const SessionBusMethod& m : methods) {
        xml += std::string("<method name='") + m.name + "'>";
        if (m.takesRequest)
            xml += "<arg type='ay' name='request' direction='in'/>";
        xml += "<arg type='ay' name='reply' direction='out'/></method>";
    }
    return xml + "</interface></node>";
}

// Returns a floating reference, which the "@ay" in the caller's g_variant_new takes over; nobody
// unrefs it separately. The length is passed along, so zero bytes inside the text survive.
GVariant* Bytes(const std::string& bytes)
{
    return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
}

// The data pointer belongs to the variant, hence the copy before the caller unrefs it. An empty
// array may give a null pointer and becomes an empty string.
std::string FromBytes(GVariant* array)
{
    gsize size = 0;
    const void* data = g_variant_get_fixed_array(array, &size, 1);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

} // namespace

CSessionBusService::CSessionBusService(SessionBusAddress address, std::vector<SessionBusMethod> methods,
                                       TargetFactory factory)
    : m_address(std::move(address)), m_methods(std::move(methods)), m_factory(std::move(factory))
{
    // With a context of its own, the service's callbacks run only where this context is iterated,
    // not in the default main loop of the process.
    m_context = g_main_context_new();
    m_loop = g_main_loop_new(m_context, FALSE);
}

// Also cleans up after a Start that stopped halfway: the ids stay 0 and the pointers null for
// whatever was not reached. The handlers are removed while the connection still exists, and the
// context goes last because the loop and the queued callbacks need it.
CSessionBusService::~CSessionBusService()
{
    if (m_connection) {
        if (m_signalId)
            g_dbus_connection_signal_unsubscribe(m_connection, m_signalId);
        if (m_objectId)
            g_dbus_connection_unregister_object(m_connection, m_objectId);
        g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
    }
    m_targets.clear();
    if (m_introspection)
        g_dbus_node_info_unref(m_introspection);
    // Callbacks still queued on the context refer to this object: they go with it.
    while (g_main_context_iteration(m_context, FALSE)) {
    }
    g_main_loop_unref(m_loop);
    g_main_context_unref(m_context);
}

// START_NO_BUS covers every failure except a name that is already taken, including a rejected
// interface or export. What was set up before a failure stays in the members until the destructor.
CSessionBusService::StartResult CSessionBusService::Start(std::string& error)
{
    // GDBus delivers method calls and signals to the context that is the thread's default at the
    // time of registration. The guard pops it on each return path.
    g_main_context_push_thread_default(m_context);
    struct Pop {
        GMainContext* context;
        ~Pop() { g_main_context_pop_thread_default(context); }
    } pop{m_context};

    m_connection = ConnectSessionBus(error);
    if (!m_connection)
        return START_NO_BUS;
    GError* failure = nullptr;
    m_introspection = g_dbus_node_info_new_for_xml(Introspection(m_address, m_methods).c_str(), &failure);
    if (!m_introspection) {
        error = ErrorText(failure, "bad interface");
        return START_NO_BUS;
    }
    static const GDBusInterfaceVTable vtable = {
        reinterpret_cast<GDBusInterfaceMethodCallFunc>(&CSessionBusService::OnMethodCall), nullptr, nullptr, {}};
    // The service itself is the user data, without a reference count, so it must outlive the
    // registration; the destructor unregisters it.
    m_objectId = g_dbus_connection_register_object(m_connection, m_address.objectPath.c_str(),
                                                   m_introspection->interfaces[0], &vtable, this, nullptr, &failure);
    if (!m_objectId) {
        error = ErrorText(failure, "cannot export the object");
        return START_NO_BUS;
    }
    // A departing caller's connection releases its object.
    m_signalId = g_dbus_connection_signal_subscribe(
        m_connection, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
        reinterpret_cast<GDBusSignalCallback>(&CSessionBusService::OnNameOwnerChanged), this, nullptr);
    // The name last: a caller that reaches it finds the object in place. No queueing: a second
    // server learns at once that the name is taken.
    GVariant* result = g_dbus_connection_call_sync(
        m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", m_address.busName.c_str(), 4u /* DBUS_NAME_FLAG_DO_NOT_QUEUE */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &failure);
    if (!result) {
        error = ErrorText(failure, "cannot request the name");
        return START_NO_BUS;
    }
    guint32 reply = 0;
    g_variant_get(result, "(u)", &reply);
    g_variant_unref(result);
    // 1: the primary owner now; 4: already the owner.
    if (reply != 1 && reply != 4) {
        error = "the name is owned by another connection";
        return START_NAME_TAKEN;
    }
    // Set only after the bus has granted the name; ReleaseName does nothing without it.
    m_ownsName = true;
    // The timeout is read here, so SetIdleTimeout has to come before Start. The context holds its
    // own reference to the source, which is why ours is dropped at once.
    if (m_idleSeconds > 0) {
        GSource* idle = g_timeout_source_new_seconds(m_idleSeconds);
        g_source_set_callback(idle, reinterpret_cast<GSourceFunc>(&CSessionBusService::OnIdle), this, nullptr);
        g_source_attach(idle, m_context);
        g_source_unref(idle);
    }
    return START_OK;
}

void CSessionBusService::Run()
{
    // Start has popped the context again, so it is pushed anew for code that the callbacks run and
    // that asks for the thread's default context.
    g_main_context_push_thread_default(m_context);
    g_main_loop_run(m_loop);
    g_main_context_pop_thread_default(m_context);
}

// Ends a run in progress; a call before Run has begun does not keep the loop from starting.
void CSessionBusService::Quit() { g_main_loop_quit(m_loop); }

void CSessionBusService::ReleaseName()
{
    if (!m_connection || !m_ownsName)
        return;
    // Cleared before the call, so a second ReleaseName returns at once, even if the bus refuses
    // the first.
    m_ownsName = false;
    GError* failure = nullptr;
    GVariant* result = g_dbus_connection_call_sync(
        m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
        g_variant_new("(s)", m_address.busName.c_str()), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        &failure);
    if (result)
        g_variant_unref(result);
    else if (failure)
        g_error_free(failure);
    // The bus answers in the order it routes: every call it sent here before it took the name
    // back is queued on the service's context by now. Each gets its answer.
    g_main_context_push_thread_default(m_context);
    // Does not block: it ends when nothing more is ready. The calls are dispatched on this thread,
    // and a new caller among them still gets a target.
    while (g_main_context_iteration(m_context, FALSE)) {
    }
    g_main_context_pop_thread_default(m_context);
}

// Fires once. m_madeAny is not reset when targets go, so with a timeout of 30 seconds a first call
// at second 29 keeps the service running, even if that caller has left by second 30.
int CSessionBusService::OnIdle(void* self)
{
    auto* service = static_cast<CSessionBusService*>(self);
    if (!service->m_madeAny)
        service->Quit();
    return G_SOURCE_REMOVE;
}

// Calls run one after another on the loop's thread, so a slow target holds up the other callers.
// Each path answers the invocation exactly once, which also gives up its reference.
void CSessionBusService::OnMethodCall(_GDBusConnection*, const char* sender, const char*, const char*,
                                      const char* method, _GVariant* parameters, _GDBusMethodInvocation* invocation,
                                      void* self)
{
    auto* service = static_cast<CSessionBusService*>(self);
    const std::string caller = sender ? sender : "";
    auto it = service->m_targets.find(caller);
    if (it == service->m_targets.end()) {
        std::unique_ptr<CBusCallTarget> target = service->m_factory ? service->m_factory() : nullptr;
        // Nothing is stored on failure, so the same caller's next call tries the factory again.
        if (!target) {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                                       "no object can be made");
            return;
        }
        service->m_madeAny = true;
        it = service->m_targets.emplace(caller, std::move(target)).first;
    }
    std::string request;
    // A method without a request reaches the target with an empty string, the same as a request of
    // no bytes.
    if (g_variant_n_children(parameters) == 1) {
        GVariant* array = g_variant_get_child_value(parameters, 0);
        request = FromBytes(array);
        g_variant_unref(array);
    }
    const std::string reply = it->second->Call(method ? method : "", request);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(@ay)", Bytes(reply)));
}

void CSessionBusService::OnNameOwnerChanged(_GDBusConnection*, const char*, const char*, const char*, const char*,
                                            _GVariant* parameters, void* self)
{
    auto* service = static_cast<CSessionBusService*>(self);
    const gchar* name = nullptr;
    const gchar* oldOwner = nullptr;
    const gchar* newOwner = nullptr;
    // The "&s" strings point into the parameters and are not freed. An empty new owner means the
    // name has left the bus: (":1.42", ":1.42", "") releases that caller's target, while a newly
    // arrived name is ignored.
    g_variant_get(parameters, "(&s&s&s)", &name, &oldOwner, &newOwner);
    if (!name || (newOwner && *newOwner))
        return;
    auto it = service->m_targets.find(name);
    if (it == service->m_targets.end())
        return;
    service->m_targets.erase(it);
    // Runs after the erase, so the handler sees a TargetCount of 0. It can run more than once,
    // each time the last target goes.
    if (service->m_targets.empty() && service->onLastReleased)
        service->onLastReleased();
}

// ---- the client ---------------------------------------------------------------------------

CSessionBusClient::~CSessionBusClient() { Close(); }

// A new connection has a new unique name, so the service makes a fresh target and the old one's
// state is gone.
bool CSessionBusClient::Connect(std::string& error)
{
    Close();
    m_connection = ConnectSessionBus(error);
    return m_connection != nullptr;
}

bool CSessionBusClient::Call(const SessionBusAddress& address, const char* method, const std::string* request,
                             std::string& reply, std::string& error, int timeoutMs)
{
    reply.clear();
    m_recipientLeft = false;
    if (!m_connection && !Connect(error))
        return false;
    GError* failure = nullptr;
    GVariant* parameters = request ? g_variant_new("(@ay)", Bytes(*request)) : nullptr;
    // Takes over the floating parameters. A reply of another type than "(ay)" counts as a failure.
    GVariant* result = g_dbus_connection_call_sync(m_connection, address.busName.c_str(), address.objectPath.c_str(),
                                                   address.interfaceName.c_str(), method, parameters,
                                                   G_VARIANT_TYPE("(ay)"), G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr,
                                                   &failure);
    if (!result) {
        // Only an error sent over the bus can set the flag; a timeout that expires locally leaves
        // it false. The name is read before ErrorText frees the error.
        if (failure && g_dbus_error_is_remote_error(failure)) {
            gchar* name = g_dbus_error_get_remote_error(failure);
            m_recipientLeft = name && std::string(name) == "org.freedesktop.DBus.Error.NoReply";
            g_free(name);
        }
        error = ErrorText(failure, "the call failed");
        return false;
    }
    GVariant* array = g_variant_get_child_value(result, 0);
    reply = FromBytes(array);
    g_variant_unref(array);
    g_variant_unref(result);
    return true;
}

// May be called repeatedly. The next Call connects again.
void CSessionBusClient::Close()
{
    if (!m_connection)
        return;
    g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
    g_object_unref(m_connection);
    m_connection = nullptr;
}
