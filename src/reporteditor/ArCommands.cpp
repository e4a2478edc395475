#include "reporteditor/ArCommands.h"

#include "reporteditor/ArCtrl.h"

// ---- Still to be built: neutral answers -------------------------------------------------------

bool ToggleDoneMark(CArCtrl&) { return false; }
bool ConfirmChangeOfDoneDocument(CArCtrl&) { return true; }
bool ConfirmChangeOverChangedAlternative(CArCtrl&) { return true; }
bool ConfirmDeleteCurrentDocument(CArCtrl&) { return false; }
void CRepVisitorGetValues::VisitDoc(CReportDoc* doc) { CRepVisitorAllData::VisitDoc(doc); }
void CRepVisitorGetValues::VisitRub(CReportRub* heading) { CRepVisitorAllData::VisitRub(heading); }
void CRepVisitorGetValues::VisitTable(CRepTabell*) {}
void CRepVisitorChangeValueForElementName::VisitRub(CReportRub* heading) { CRepVisitorAllData::VisitRub(heading); }
void CRepVisitorChangeValueForElementName::VisitTable(CRepTabell*) {}
void SetSignatureTableValue(CRepTabell&, const char*, const char*) {}
int OpenStandardDocuments(CArCtrl&, const std::function<int(bool)>& runDialog)
{
    return runDialog ? (runDialog(false) == 1 ? 1 : 0) : 0;
}
