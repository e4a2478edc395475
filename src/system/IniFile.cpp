/*
 * Reads and writes text and number entries of INI files through the private profile functions. The
 * free functions check their arguments and take section and file with each call; CPIniFile holds
 * both and works through them or, once IsValid agrees, calls the profile functions itself.
 * GetStringMoved looks in the object's own section first and then in the application's profile,
 * from where it brings a value over; GetIntMoved and GetBoolMoved parse the text it returns.
 */
#include "system/IniFile.h"

#include "platform/os/PrivateProfile.h"
#include "system/AppSupport.h"
#include "system/Path.h"
#include "values/Int.h"
#include "values/StrUtil.h"

#include <vector>

namespace {

bool HasFile(const char* file) { return file && *file; }

// Marks "not there" in a read, since any real text may be a value.
const char kMissing[] = "\x01";

} // namespace

CString IniGetString(const char* section, const char* key, const char* defaultValue, const char* file)
{
    // A missing argument gives the empty text, even when a default was passed.
    CString result;
    if (!HasFile(file) || !defaultValue || !section || !key)
        return result;
    // The buffer grows until the value fits.
    std::vector<char> buffer;
    uint32_t size = 200;
    uint32_t length = 0;
    for (;;) {
        buffer.assign(size, '\0');
        length = GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, file);
        // A value that was cut fills the buffer, so a length close to the size means reading
        // again. With 200 bytes, a length up to 197 is accepted and 198 leads to a second read
        // with 400. The upper bound ends the doubling before the size can overflow.
        if (length < size - 2 || size >= (1u << 30))
            break;
        size *= 2;
    }
    return CString(buffer.data(), static_cast<int>(length));
}

int IniGetInt(const char* section, const char* key, int defaultValue, const char* file)
{
    // Without a file name the answer is 0, not defaultValue.
    if (!HasFile(file))
        return 0;
    return GetPrivateProfileInt(section, key, defaultValue, file);
}

bool IniIsVelmorLogOn(const char* section, const char* file) { return IniGetInt(section, "LogVelmor", 0, file) != 0; }

bool IniWriteString(const char* section, const char* key, const char* value, const char* file)
{
    // A null value has to be refused here, because the profile function would take it as an order
    // to delete the key.
    if (!section || !key || !value || !HasFile(file))
        return false;
    return WritePrivateProfileString(section, key, value, file);
}

bool IniWriteInt(const char* section, const char* key, int value, const char* file)
{
    CString text;
    text.Format("%d", value);
    return IniWriteString(section, key, text, file);
}

bool IniWriteLogFlag(const char* section, bool on, const char* file)
{
    return IniWriteInt(section, "Logg", on ? 1 : 0, file);
}

void IniDeleteKey(const char* section, const char* key, const char* file)
{
    // The null value is what deletes the entry; in IniDeleteSection a null key removes the whole
    // section.
    if (section && key && HasFile(file))
        WritePrivateProfileString(section, key, nullptr, file);
}

void IniDeleteSection(const char* section, const char* file)
{
    if (section && HasFile(file))
        WritePrivateProfileString(section, nullptr, nullptr, file);
}

void IniFlush(const char* file)
{
    // With section, key and value all null, the call changes no entry and only asks for cached
    // data to be written out.
    if (HasFile(file))
        WritePrivateProfileString(nullptr, nullptr, nullptr, file);
}

// ---- CPIniFile ---------------------------------------------------------------------------------

CPIniFile::CPIniFile(const char* path, const char* name) : filePath(path ? path : ""), section(name ? name : "") {}

CPIniFile::~CPIniFile()
{
    if (FileExists(filePath))
        IniFlush(filePath);
}

CString CPIniFile::GetString(const char* key, const char* defaultValue) const
{
    return IniGetString(section, key, defaultValue, filePath);
}

int CPIniFile::GetInt(const char* key, int defaultValue) const
{
    // As in IniGetInt, an object that is not valid gives 0 rather than the default.
    return IsValid() ? GetPrivateProfileInt(section, key, defaultValue, filePath) : 0;
}

bool CPIniFile::WriteString(const char* key, const char* value)
{
    return IsValid() && IniWriteString(section, key, value, filePath);
}

bool CPIniFile::WriteInt(const char* key, int value) { return IniWriteInt(section, key, value, filePath); }

bool CPIniFile::WriteLogFlag(bool on) { return IniWriteLogFlag(section, on, filePath); }

bool CPIniFile::IsVelmorLogOn() const
{
    return IsValid() && GetPrivateProfileInt(section, "LogVelmor", 0, filePath) != 0;
}

void CPIniFile::DeleteSection()
{
    if (IsValid())
        IniDeleteSection(section, filePath);
}

void CPIniFile::Flush()
{
    if (IsValid())
        IniFlush(filePath);
}

CString CPIniFile::GetStringMoved(const char* key)
{
    // The marker as default tells a missing entry from an empty one: an entry that exists with no
    // text is returned as it is, and the application's profile is not searched.
    const CString here = GetString(key, kMissing);
    if (CompareNoCaseSv(here, kMissing) != 0)
        return here;
    CAppSupport* app = GetAppSupport();
    if (!app)
        return CString();
    const CString there = IniGetString(app->profileSection, key, kMissing, app->profilePath);
    if (CompareNoCaseSv(there, kMissing) == 0)
        return CString();
    // The old entry goes only once the value is safe here; otherwise it would be lost.
    if (key && IsValid() && WriteString(key, there) && !app->profileSection.IsEmpty() &&
        !app->profilePath.IsEmpty())
        IniDeleteKey(app->profileSection, key, app->profilePath);
    // The value is returned even when it could not be written here; the old entry then stays, and
    // the next call tries again.
    return there;
}

int CPIniFile::GetIntMoved(const char* key, int defaultValue)
{
    const CString text = GetStringMoved(key);
    CInt value;
    // GetStringMoved has run by now, so an entry may have been moved even if its text turns out to
    // be no number and the default is returned.
    if (text.IsEmpty() || !value.SetFromText(text) || value.GetState() != INT_STATE_VALUE)
        return defaultValue;
    return value.GetValue();
}

bool CPIniFile::GetBoolMoved(const char* key, bool defaultValue)
{
    const CString text = GetStringMoved(key);
    CInt value;
    if (text.IsEmpty() || !value.SetFromText(text) || value.GetState() != INT_STATE_VALUE)
        return defaultValue;
    // Any number other than zero counts as true, 2 as well as 1.
    return value.GetValue() != 0;
}
