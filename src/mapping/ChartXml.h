#pragma once

// The chart-of-accounts documents: an "Accounting" root holding "Accounts", whose children are
// the accounts ("Id", "BaseId", "BaseIdK", "Name", "SRU", "SRU2" and the names of the base
// accounts). The mapping server answers with them, the mapping-table files hold them, and the
// program sends one with the accounts it wants mapped. Besides them, the readers of the three
// lists of the mapping store. The DOM helpers they use live in system/XmlDom.h, which this
// header brings along for the mapping layer.
//
// Every document is outside input: it is read through the bounded, entity-free reader in its
// quiet mode, so a damaged text shows nothing and gives an empty document.

#include "mapping/MappingTypes.h"
#include "platform/text/String.h"
#include "system/XMLReader.h"
#include "system/XmlDom.h"

#include <unordered_map>
#include <vector>

class CPDate;
class CPOrgNo;

// ---- Reading -------------------------------------------------------------------------------------

// A number of a document: decimal from the start of the text after leading blanks, an optional
// sign, up to the first other character; 0 without digits. A number beyond the 32-bit range
// reads as the largest or the smallest 32-bit value.
int ParseXmlNumber(const char* text);

// The company form whose field codes the readers take: the closing's, or, when that is 0 in
// client-manager mode, the "COMPANYTYPE" record of the company file beside the closing's
// folder (0 when there is none).
int ChartCompanyForm();

// The three list readers. Each empties its list and appends one entry per child of
// "/Accounting/Accounts", in document order. True also for a text that does not parse or lacks
// that element (the list then stays empty); false only when the DOM fails, with the entries
// read until then. With positions given, it is filled anew with each number's first index.
bool ReadBaseAccountsXml(const CString& text, std::vector<CKopplingsKontoInfo>& list,
                         std::unordered_map<int, int>* positions = nullptr);
bool ReadChartXml(const CString& text, std::vector<CKopplingsKontoInfo>& list,
                  std::unordered_map<int, int>* positions = nullptr);
bool ReadMappingXml(const CString& text, std::vector<CKoppladeKonto>& list,
                    std::unordered_map<int, int>* positions = nullptr);

// Number (account for the mapping list) → index of its first entry.
std::unordered_map<int, int> BuildFirstPositions(const std::vector<CKopplingsKontoInfo>& list);
std::unordered_map<int, int> BuildFirstPositions(const std::vector<CKoppladeKonto>& list);

// The attributes "companyName", "organizationalNumber" (through the number's text parser) and
// "chartOfAccountsType" of "/Accounting/Accounts"; an output whose attribute is missing keeps
// its value. True when the chart type is not empty afterwards.
bool ReadXmlChartHeader(const CString& text, CString& companyName, CPOrgNo& orgNo, CString& chartType);
// "savedBy" and "savedOn" of a mapping-table file. True when the name is not empty and the date
// is a valid date; false also when the file cannot be read or parsed.
bool ReadXmlChartFileInfo(const CString& path, CString& savedBy, CPDate& savedOn);

// ---- Writing -------------------------------------------------------------------------------------

// The account list sent with "KopplaKonton": the declaration, "Accounting", "Accounts" with
// "chartOfAccountsType", one "Account" with its "Id" per number in order (and its "Name" where
// names gives one for the number's position), each tag on its own line ending in CR LF.
CString BuildAccountListXml(const std::vector<int>& accounts, const CString& chartType,
                            const std::vector<CString>* names = nullptr);
