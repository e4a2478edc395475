#pragma once

// The parts that libraries supply for the program's start: document-template makers (in the
// order they were registered, the schedule document template first), page-view classes by view
// index (0 to 99), page-dialog factories by page id, main-frame command handlers and their
// update handlers by command id, and service objects by interface. Every library that supplies
// parts has one registration function; the program's main calls them all before the
// application starts, a test calls the ones it needs.
//
// A key that is already registered is refused with a trace-log line, so that two libraries
// never silently replace each other's part; a caller that means to replace an entry says so
// with the Replace operations.

#include "platform/gui/CmdUI.h"
#include "platform/gui/Document.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

class CDialog;

class CStartupRegistry
{
public:
    using DocTemplateMaker = std::function<std::unique_ptr<CDocTemplate>()>;
    using PageDialogFactory = std::function<CDialog*()>;
    using CommandHandler = std::function<void()>;
    using UpdateHandler = std::function<void(CCmdUI*)>;

    static constexpr int kPageViewCount = 100;

    bool RegisterDocTemplate(const char* name, DocTemplateMaker maker);
    bool ReplaceDocTemplate(const char* name, DocTemplateMaker maker);
    // The makers in registration order (a replaced one keeps its place).
    std::vector<const DocTemplateMaker*> GetDocTemplateMakers() const;
    const DocTemplateMaker* FindDocTemplate(const char* name) const;

    // index 0 to 99; a class outside the chain of views is refused.
    bool RegisterPageViewClass(int viewIndex, const CRuntimeClass* viewClass);
    bool ReplacePageViewClass(int viewIndex, const CRuntimeClass* viewClass);
    const CRuntimeClass* GetPageViewClass(int viewIndex) const;

    bool RegisterPageDialog(int pageId, PageDialogFactory factory);
    bool ReplacePageDialog(int pageId, PageDialogFactory factory);
    const PageDialogFactory* FindPageDialog(int pageId) const;

    bool RegisterCommand(UINT commandId, CommandHandler handler, UpdateHandler update = nullptr);
    bool ReplaceCommand(UINT commandId, CommandHandler handler, UpdateHandler update = nullptr);
    const CommandHandler* FindCommand(UINT commandId) const;
    const UpdateHandler* FindUpdate(UINT commandId) const;

    // Services are not owned; the registering library keeps them alive.
    template <class Interface>
    bool RegisterService(Interface* service) { return PutService(typeid(Interface), service, false); }
    template <class Interface>
    bool ReplaceService(Interface* service) { return PutService(typeid(Interface), service, true); }
    // The main window's pages: a service that goes away (its library's tests) is taken out.
    template <class Interface>
    void RemoveService() { m_services.erase(std::type_index(typeid(Interface))); }
    template <class Interface>
    Interface* GetService() const
    {
        auto it = m_services.find(std::type_index(typeid(Interface)));
        return it == m_services.end() ? nullptr : static_cast<Interface*>(it->second);
    }

    void Reset();

private:
    bool PutService(std::type_index type, void* service, bool replace);

    struct TemplateEntry
    {
        CString name;
        DocTemplateMaker maker;
    };
    struct CommandEntry
    {
        CommandHandler handler;
        UpdateHandler update;
    };
    std::vector<TemplateEntry> m_templates;
    std::map<int, const CRuntimeClass*> m_viewClasses;
    std::map<int, PageDialogFactory> m_pageDialogs;
    std::map<UINT, CommandEntry> m_commands;
    std::map<std::type_index, void*> m_services;
};

// The program's registry.
CStartupRegistry& GetStartupRegistry();
