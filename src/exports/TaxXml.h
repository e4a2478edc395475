#pragma once

// The element Skatt of the XML export: the SRU amounts of the tax-return transfer file as XML,
// followed by the basis of the property tax from the property schedules.

#include "platform/text/String.h"

class CBlkFastighetUB;
class CPXMLWriter;

// The tax transfer file in the export work folder as the element Skatt. A file that cannot be
// read gives "Kan inte läsa '%s'." and an element of the property part alone.
CString ConvertTaxTransferToXml();
// The same over the transfer file at path.
CString ConvertTaxTransferFileToXml(const CString& path);

// The property part: the ten bases of the closing's collection schedule (only when it has one)
// and the rows of every property schedule in tree order.
void WritePropertyTaxBasisXml(CPXMLWriter& writer);
// One UnderlagFastighetsskatt element.
void WritePropertyTaxLineXml(CPXMLWriter& writer, const CString& kind, const CString& percent, const CString& amount);
// The filled rows of one property schedule, page by page.
void WritePropertyRowsXml(CBlkFastighetUB& schedule, CPXMLWriter& writer);

// The bytes 0x80 to 0x9F of the program's code page, which a reader of the declared ISO-8859-1
// takes for control characters, as character references of their Unicode code points; the five
// bytes the code page leaves unassigned are dropped. Every other byte stays.
CString WithC1CharRefs(const CString& text);
