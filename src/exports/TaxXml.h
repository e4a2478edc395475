#pragma once

// The element Skatt of the XML export: the SRU amounts of the tax-return transfer file as XML,
// followed by the basis of the property tax from the property schedules.

#include "platform/text/String.h"

#include <string_view>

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

// Whether the bytes hold a character of 0x80-0x9F, which a reader of the declared ISO-8859-1
// takes for a control character: a byte is one when its top three bits are 100.
bool HasC1Characters(std::string_view bytes);
// Those bytes of the program's code page as character references of their Unicode code points;
// the five bytes the code page leaves unassigned are dropped. Every other byte stays.
CString WithC1CharRefs(const CString& text);
