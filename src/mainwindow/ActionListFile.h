#pragma once

// The action lists of the closing as one XML file ".mal" (commands 33124 and 33131): the
// general actions, the schedule actions and the annual-report actions under one root element.

#include "platform/text/String.h"

class CPXMLWriter;
class CPXMLReader;

// The three action stores (a service of the company-data library).
class CActionStores
{
public:
    virtual ~CActionStores() = default;
    virtual void WriteGeneral(CPXMLWriter& writer) = 0;
    virtual void WriteSchedule(CPXMLWriter& writer) = 0;
    virtual void WriteAnnualReport(CPXMLWriter& writer) = 0;
    // False when the element is missing or not valid.
    virtual bool ReadGeneral(CPXMLReader& reader, const char* path, int number) = 0;
    virtual bool ReadSchedule(CPXMLReader& reader) = 0;
    virtual bool ReadAnnualReport(CPXMLReader& reader, const char* path, int number) = 0;
    // The import of a whole file: the general list (57), the schedule list and the
    // annual-report list (19), each only after the one before was read. A store that keeps its
    // lists whole replaces them only when all three were read.
    virtual bool ReadAll(CPXMLReader& reader)
    {
        return ReadGeneral(reader, "Åtgärder/Generella", 57) && ReadSchedule(reader) &&
               ReadAnnualReport(reader, "Åtgärder/AtgarderArsredovisning", 19);
    }
};

// The whole text of the file.
CString BuildActionListText(CActionStores& stores);
// The proposed path of the export.
CString GetActionListDefaultPath();

void OnExportActions(); // 33124
void OnImportActions(); // 33131
