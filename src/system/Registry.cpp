#include "system/Registry.h"

CString RegReadString(HKEY root, const char* subKey, const char* valueName, const char* defaultValue)
{
    const CString fallback(defaultValue ? defaultValue : "");
    HKEY key = 0;
    if (RegOpenKeyEx(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return fallback;
    char buffer[260];
    uint32_t size = sizeof buffer;
    uint32_t type = REG_NONE;
    const long rc = RegQueryValueEx(key, valueName, &type, buffer, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
        return fallback;
    buffer[size - 1] = '\0';
    return CString(buffer);
}

void CloseRegKey(HKEY& key)
{
    if (key == 0)
        return;
    RegCloseKey(key);
    key = 0;
}
