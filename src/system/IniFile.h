#pragma once

// INI settings: CPIniFile names one INI file and one section and reads and writes keys there;
// the free functions do the same for a file and section given as arguments. An empty file path
// means no file: every read gives its empty or zero result and every write does nothing. A null
// section or key makes a write do nothing and a read give its empty result.

#include "platform/text/String.h"

class CPIniFile
{
public:
    CPIniFile() = default;
    CPIniFile(const char* filePath, const char* section);
    virtual ~CPIniFile();

    void SetFilePath(const char* path) { filePath = path ? path : ""; }
    void SetSection(const char* name) { section = name ? name : ""; }
    const CString& GetFilePath() const { return filePath; }
    const CString& GetSection() const { return section; }

    CString GetString(const char* key, const char* defaultValue) const;
    // 0 (not the default) when the file path is empty.
    int GetInt(const char* key, int defaultValue) const;
    bool WriteString(const char* key, const char* value);
    bool WriteInt(const char* key, int value);
    bool WriteLogFlag(bool on);
    bool IsVelmorLogOn() const;
    void DeleteSection();
    void Flush();

    // Reads a key and, when this file does not have it, takes it from the application's own
    // INI file, moving it here (written here, deleted there). Empty when neither has it.
    CString GetStringMoved(const char* key);
    int GetIntMoved(const char* key, int defaultValue);
    bool GetBoolMoved(const char* key, bool defaultValue);

private:
    bool IsValid() const { return !filePath.IsEmpty(); }

    CString filePath;
    CString section;
};

CString IniGetString(const char* section, const char* key, const char* defaultValue, const char* file);
int IniGetInt(const char* section, const char* key, int defaultValue, const char* file);
bool IniIsVelmorLogOn(const char* section, const char* file);
bool IniWriteString(const char* section, const char* key, const char* value, const char* file);
bool IniWriteInt(const char* section, const char* key, int value, const char* file);
bool IniWriteLogFlag(const char* section, bool on, const char* file);
void IniDeleteKey(const char* section, const char* key, const char* file);
void IniDeleteSection(const char* section, const char* file);
void IniFlush(const char* file);
