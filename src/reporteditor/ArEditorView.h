#pragma once

// What the annual-report controller tells the editor dialog after an operation. The editor
// page implements it; without one (a headless caller) the controller just changes the model.

class CArTreeItem;
class CReportRub;

class CArEditorView
{
public:
    virtual ~CArEditorView() = default;

    // The current heading's Swedish and English titles (null for the root row or none).
    virtual void ShowTitles(CReportRub* heading) { (void)heading; }
    // The list of wording alternatives of the current document.
    virtual void RefreshAlternativeList() {}
    // The text and table editors of the current alternative.
    virtual void RefreshItemEditors() {}
    virtual void RefreshHelpText() {}
    // The document list was rebuilt from the report.
    virtual void OnDocumentListReloaded() {}
    // The heading fields over the document list (name, number, status).
    virtual void ShowHeadingFields() {}
    virtual void RepaintGrid() {}
    // An operation made this row of the reloaded document list the current one: the tree
    // selects it.
    virtual void SelectDocumentRow(CArTreeItem* row) { (void)row; }
};
