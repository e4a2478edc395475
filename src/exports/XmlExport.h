#pragma once

// The XML export document read by the tax, group and analysis products (and carried in the audit
// transfer file): the company form, the chart and balances as XML SIE, the tax data, the three
// statements converted from their template copies and the annual report's note links. It is
// built in memory in the program's code page under the ISO-8859-1 declaration, the characters a
// reader of that code page would take for control characters written as references.

#include "platform/text/String.h"

struct SieChartRecords;

// Builds the document and writes it to path (or GetXmlExportPath when empty). Stand-alone,
// interactive and not in the audit variant the user chooses the file first; outside stand-alone
// mode he is told where it is. True when the file was written.
bool WriteXmlExport(const CString& path, bool auditVariant);
// The audit variant's name in the export work folder; in silent mode the automation's file in
// a fresh automation export folder (CreateComTempFolder; empty when none can be made); otherwise
// the name in the SIE folder.
CString GetXmlExportPath(bool auditVariant);
// An SIE file of the chart and balances (PC8) as the XML SIE document. A file that cannot be read
// gives "Kan inte läsa '%s'." and the frame alone.
CString ConvertSieFileToXml(const CString& path);
// The same with the company's name given: the SIE file is in code page 437, which has no room
// for some of the program's characters (the euro sign), so the export names the company as the
// closing does.
CString ConvertSieFileToXml(const CString& path, const CString* companyName);
// The same from the records an export of the chart and balances kept of the file it wrote: the
// document of that file without reading it. False when the records' head makes the reader take
// the file otherwise than they hold it (then the file is to be read).
bool ConvertSieChartToXml(const SieChartRecords& records, const CString* companyName, CString& xml);
// The document of the SIE file at path: from the records its export kept when the file is the
// one that export wrote, else read from the file.
CString ConvertSieExportToXml(const CString& path, const CString* companyName);
// A statement template copy in the export work folder as the named element.
CString ConvertStatementTemplateToXml(const CString& fileName, const char* elementName);
// The same over a template file at path.
CString ConvertStatementTemplateFileToXml(const CString& path, const char* elementName);
