#pragma once

// The Quistra server's interfaces as this program calls them: a COM class of the class
// registry (platform/com), which no installation of this system registers, so that the server
// is created only where a test registers its fake. Every method answers an HRESULT and gives
// its values through pointers; the names are this program's names for the server's methods.

#include "platform/com/Com.h"
#include "platform/com/Dispatch.h"

#include <cstdint>

extern const CLSID CLSID_QuistraServer; // {815A495F-CE14-4E15-A82B-7037C201A7AA}
extern const IID IID_IQuistraServer;    // {53DE9CDA-FD36-4285-8EA6-8B14C3659741}
extern const IID IID_IQuistraTable;     // {45DA747F-F2F7-4058-B725-8F2B0401E294}
extern const IID IID_IQuistraImport;    // {97772B9D-5CA9-4EF7-92BD-CBC7FEB082C5}

// The fiscal-year table and its fields.
inline constexpr int kQuistraFiscalYearTable = 10008;
inline constexpr int kQuistraFieldYearId = 10010108;
inline constexpr int kQuistraFieldFirstDay = 10010109;
inline constexpr int kQuistraFieldLastDay = 10010110;

// Dual: the dispatch half answers the one name "GetQuistraVersion".
class IQuistraServer : public IDispatch
{
public:
    virtual HRESULT Init(int* code) = 0;
    virtual HRESULT LogOn(BSTR company, BSTR user, BSTR password, int* code) = 0;
    virtual HRESULT GetCompanies(VARIANT* list, int* code) = 0;
    virtual HRESULT GetTable(int tableId, IUnknown** table) = 0;
    virtual HRESULT GetLastErrorText(BSTR* text) = 0;
    virtual HRESULT SetActiveYear(BSTR date, int* code) = 0;
    // The 8-byte date value as text the date type can read.
    virtual HRESULT DateToText(const double* value, int flag, BSTR* text) = 0;
    virtual HRESULT GetImporter(IUnknown** importer) = 0;
    virtual HRESULT LogOff(int* code) = 0;
    virtual HRESULT SetDatabaseMode(int mode, int* code) = 0;
    virtual HRESULT InitWithServer(BSTR server, int* code) = 0;
    virtual HRESULT ExportSie(BSTR file, int kind, int yearId, int* code) = 0;
    virtual HRESULT GetQuistraVersion(int* major, int* minor, int* third, int* fourth, int* fifth) = 0;

protected:
    ~IQuistraServer() = default;
};

class IQuistraTable : public IUnknown
{
public:
    virtual HRESULT IsEmpty(int* empty) = 0;
    virtual HRESULT SetFilter(BSTR condition, int* code) = 0;
    virtual HRESULT GetFieldName(int field, BSTR* name) = 0;
    virtual HRESULT GetIntField(int field, int* value) = 0;
    virtual HRESULT GetFieldValue(int field, double* value) = 0;

protected:
    ~IQuistraTable() = default;
};

class IQuistraImport : public IUnknown
{
public:
    virtual HRESULT ImportFile(BSTR file, int* code) = 0;
    virtual HRESULT Cancel(int* code) = 0;
    virtual HRESULT Commit(int flag, BSTR first, BSTR second, VARIANT* extra, int* code) = 0;
    virtual HRESULT GetMessages(VARIANT* messages, int* code) = 0;

protected:
    ~IQuistraImport() = default;
};
