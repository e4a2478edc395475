#pragma once

// A scripted Quistra server: a COM object of the class registry under the server's class
// identifier while it lives. Companies are a VARIANT array of any element types; the version,
// the result codes and a failing HRESULT per method are scripted; every call is logged by name
// with its text arguments.

#include "integration/quistra/QuistraServer.h"

#include <map>
#include <string>
#include <vector>

class CFakeQuistraServer : public IQuistraServer
{
public:
    CFakeQuistraServer();
    ~CFakeQuistraServer();
    CFakeQuistraServer(const CFakeQuistraServer&) = delete;
    CFakeQuistraServer& operator=(const CFakeQuistraServer&) = delete;

    // Registers the class (done by the constructor) or removes it.
    void Register(bool on);

    int major = 6, minor = 0;
    bool hasVersionName = true;
    int initCode = 0;
    int logOnCode = 0;
    int setActiveYearCode = 0;
    int companiesCode = 0;
    // The company list's elements, handed out as VT_ARRAY | VT_VARIANT (copies).
    std::vector<VARIANT> companies;
    bool companiesAsArray = true;
    // Method name -> the failing HRESULT it answers.
    std::map<std::string, HRESULT> failures;

    // "Init", "LogOn <company>|<user>|<password>", "SetDatabaseMode <n>", ...
    std::vector<std::string> calls;
    int Count(const std::string& prefix) const;
    long references = 0;

    // The fiscal-year table: years as yyyymmdd; the active one is what an unfiltered table
    // shows. Field names of the first and last day.
    struct Year
    {
        int id;
        int first;
        int last;
    };
    std::vector<Year> years;
    size_t activeYear = 0;
    std::vector<std::string> filters;
    // SetActiveYear: an answer per call (1-based) overrides the switch.
    std::map<int, int> setActiveYearAnswers;
    int setActiveYearCalls = 0;
    // ExportSie codes in order (0 when used up); each call writes its file first.
    std::vector<int> exportCodes;
    std::string lastErrorText = "Serverfel";
    // The importer.
    int importCode = 0;
    int commitCode = 0;
    std::vector<VARIANT> messages;
    void AddMessage(const char* text);

    // Appends a text element, an integer element or an empty one.
    void AddCompanyText(const char* text);
    void AddCompanyInt(int value);

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(unsigned* count) override;
    HRESULT GetTypeInfo(unsigned index, LCID lcid, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(const IID& riid, OLECHAR** names, unsigned count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID id, const IID& riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, unsigned* argError) override;
    HRESULT Init(int* code) override;
    HRESULT LogOn(BSTR company, BSTR user, BSTR password, int* code) override;
    HRESULT GetCompanies(VARIANT* list, int* code) override;
    HRESULT GetTable(int tableId, IUnknown** table) override;
    HRESULT GetLastErrorText(BSTR* text) override;
    HRESULT SetActiveYear(BSTR date, int* code) override;
    HRESULT DateToText(const double* value, int flag, BSTR* text) override;
    HRESULT GetImporter(IUnknown** importer) override;
    HRESULT LogOff(int* code) override;
    HRESULT SetDatabaseMode(int mode, int* code) override;
    HRESULT InitWithServer(BSTR server, int* code) override;
    HRESULT ExportSie(BSTR file, int kind, int yearId, int* code) override;
    HRESULT GetQuistraVersion(int* major, int* minor, int* third, int* fourth, int* fifth) override;

private:
    // Logs the call; the scripted failure, else S_OK.
    HRESULT Call(const std::string& name, const std::string& args = std::string());
    class Factory;
    Factory* m_factory;
};
