#pragma once

// Command targets and runtime classes. A command target has a message map (MessageMap.h) and
// takes part in the command route: windows, documents, document templates and the
// application are command targets, and a frame passes each command along its route until one
// of them handles it.
//
// A class that declares a runtime class (DECLARE_DYNAMIC / DECLARE_DYNCREATE) has one class
// record naming its base, so "is this object of class X or derived from it" is answered along
// the chain; a class declared with DECLARE_DYNCREATE also has a factory that makes a new object
// of it, which document templates and splitters use.

#include "platform/gui/MessageMap.h"

struct CRuntimeClass;
class CObject;
class CCmdTarget;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();  // null for a class without dynamic creation

    // A new object of the class, or null when it has no factory.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject
{
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;
    static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

#define DECLARE_DYNAMIC(theClass) \
public: \
    static const CRuntimeClass class##theClass; \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass) \
    DECLARE_DYNAMIC(theClass) \
    static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(theClass, baseClass) \
    const CRuntimeClass theClass::class##theClass = {#theClass, RUNTIME_CLASS(baseClass), nullptr}; \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return RUNTIME_CLASS(theClass); }

#define IMPLEMENT_DYNCREATE(theClass, baseClass) \
    CObject* theClass::CreateObject() { return new theClass; } \
    const CRuntimeClass theClass::class##theClass = {#theClass, RUNTIME_CLASS(baseClass), &theClass::CreateObject}; \
    const CRuntimeClass* theClass::GetRuntimeClass() const { return RUNTIME_CLASS(theClass); }

// What a route reports when it is only asked whether a handler exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget = nullptr;
};

// Command codes of OnCmdMsg besides the notification codes of controls.
inline constexpr int CN_COMMAND = 0;

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Looks up the WM_COMMAND entry for the id and code (CN_UPDATE_COMMAND_UI with a CCmdUI in
    // extra for an update query) in this target's map and calls it; with handlerInfo set it
    // only reports the target that has the entry. Routing classes override this to pass the
    // command on to other targets.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
    BOOL OnCmdMsg(UINT id, UINT code) { return OnCmdMsg(id, static_cast<int>(code), nullptr, nullptr); }
    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};
