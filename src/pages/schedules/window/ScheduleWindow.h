#pragma once

// The schedule window's part of the program's start: the schedule document template
// (document CBlkDocument, the schedule frame, view CBilageView) in the start-up registry, and
// the opener through which a schedule's OpenView reaches it.

class CBlkData;
class CDocTemplate;
class CScheduleDocument;
struct CRuntimeClass;

// The template's name in the start-up registry.
inline constexpr const char* kScheduleTemplateName = "Bilaga";

// Registers the template with the frame class (the schedule frame unless the main window has
// one of its own) and the opener. A second call replaces both.
void RegisterScheduleWindow(const CRuntimeClass* frameClass = nullptr);
// The template made from the registry's maker, on first use; null when none is registered.
CDocTemplate* GetScheduleDocTemplate();
// A new document with its frame and view, shown or not; null when it cannot be made.
CScheduleDocument* OpenScheduleDocument(CBlkData* schedule, bool visible);
// Drops the template made (its documents must be closed) and the window's program-wide values.
void ResetScheduleWindow();
