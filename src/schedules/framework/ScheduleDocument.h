#pragma once

// The schedule as its open document sees it, and the document as the schedule sees it. The
// schedule window's document implements this interface; a schedule holds a pointer to it
// while it is open in a window, and reaches its views only through it.

#include "platform/text/String.h"

class CBlkData;

class CScheduleDocument
{
public:
    virtual ~CScheduleDocument() = default;

    // The schedule shown (null detaches it).
    virtual void AttachSchedule(CBlkData* schedule) = 0;
    virtual void SetDocumentTitle(const CString& /*title*/) {}

    // Redraws one field in every view; the index of its layout cell, -1 when the layout has
    // none.
    virtual int UpdateFieldInViews(int /*fieldId*/) { return -1; }
    virtual void RedrawAllViews() {}
    virtual void UpdateAllViews() {}

    // Whether the document's first view is a schedule view; the operations below that act on
    // a view act on that one.
    virtual bool HasScheduleView() const { return false; }
    // Restores the view's frame window and brings it to the front.
    virtual void ActivateScheduleView() {}
    virtual void RefreshScheduleView() {}
    // The view's current field, -1 for none.
    virtual int GetCurrentFieldId() const { return -1; }
    // The field the layout moves the focus to from a field in a direction.
    virtual int MoveFocus(int fromId, int /*direction*/) const { return fromId; }
    // Gives a field the input focus; true when it got it.
    virtual bool FocusField(int /*fieldId*/, bool /*scroll*/) { return false; }
    // Shows or hides the view's child control of a field (a window show command).
    virtual void ShowFieldControl(int /*fieldId*/, int /*showCommand*/) {}
    // The number the help context of the current field adds to the type's base id.
    virtual int GetFieldHelpNumber() const { return 0; }

    // Closes the document with its views and frame; the document detaches the schedule.
    virtual void CloseDocument() {}
};
