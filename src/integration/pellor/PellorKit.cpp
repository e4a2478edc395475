/*
 * Holds the program's one choice of how Pellor's kit is loaded and where it is looked for. Both
 * getters answer the registered object when there is one and a built-in default otherwise.
 * Registered objects are kept as plain pointers, so they must outlive their registration.
 */
#include "integration/pellor/PellorKit.h"

#include "app/ProductLocator.h"

#include <cstring>

CString PlkTextOfBuffer(const char* buffer, std::size_t size)
{
    const void* zero = std::memchr(buffer, 0, size);
    // Without a zero the full size counts, so a text that fills the buffer loses nothing.
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - buffer) : size;
    return CString(buffer, static_cast<int>(length));
}

namespace {

IPellorKitLoader* g_loader = nullptr;

} // namespace

std::shared_ptr<IPellorKit> CDefaultPellorKitLoader::Load(const CString& /*path*/) { return nullptr; }

void SetPellorKitLoader(IPellorKitLoader* loader) { g_loader = loader; }

IPellorKitLoader& GetPellorKitLoader()
{
    static CDefaultPellorKitLoader defaultLoader;
    return g_loader ? *g_loader : defaultLoader;
}

namespace {

IPellorKitLocation* g_location = nullptr;

} // namespace

CString CDefaultPellorKitLocation::GetPlkDllFolder() { return CProductLocator().GetPellorPlkDll(); }

CString CDefaultPellorKitLocation::GetProgramFolder() { return CProductLocator().GetPellorProgramFolder(); }

CString CDefaultPellorKitLocation::GetCommonFilesFolder() { return CProductLocator().GetPellorCommonFiles(); }

void SetPellorKitLocation(IPellorKitLocation* location) { g_location = location; }

IPellorKitLocation& GetPellorKitLocation()
{
    static CDefaultPellorKitLocation defaultLocation;
    return g_location ? *g_location : defaultLocation;
}
