/*
 * Keeps the parts that libraries hand over at start in five containers, keyed by name, number or
 * interface type. The Register functions check the arguments and leave a taken key alone, passing
 * through Refuse for the log line, while the Replace functions overwrite or add. Lookups return
 * null for an unknown key, and those for makers, factories and handlers point into the containers
 * rather than at copies. Nothing here locks, so callers on several threads must take turns.
 */
#include "app/StartupRegistry.h"

#include "platform/gui/View.h"
#include "platform/os/TraceLog.h"

#include <cstdio>

namespace {

// Returns false so that a Register function can log and refuse in one statement. A line over 199
// characters is cut by snprintf.
bool Refuse(const char* what, const char* key)
{
    char line[200];
    std::snprintf(line, sizeof(line), "Startregistret: %s %s finns redan och ersätts inte", what, key);
    TraceLog(line);
    return false;
}

// Takes long long so that both int keys and unsigned command ids pass without loss.
CString Number(long long value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", value);
    return text;
}

} // namespace

// Built on the first call, so a library can register during static initialisation without
// depending on the order of source files.
CStartupRegistry& GetStartupRegistry()
{
    static CStartupRegistry registry;
    return registry;
}

// Services are only forgotten, not deleted. Pointers handed out earlier by the lookups for makers,
// factories and handlers dangle after this.
void CStartupRegistry::Reset()
{
    m_templates.clear();
    m_viewClasses.clear();
    m_pageDialogs.clear();
    m_commands.clear();
    m_services.clear();
}

bool CStartupRegistry::RegisterDocTemplate(const char* name, DocTemplateMaker maker)
{
    if (!name || !maker)
        return false;
    if (FindDocTemplate(name))
        return Refuse("dokumentmallen", name);
    // Appending can move the vector's elements, so maker pointers obtained earlier must not be
    // used after a registration.
    m_templates.push_back({name, std::move(maker)});
    return true;
}

bool CStartupRegistry::ReplaceDocTemplate(const char* name, DocTemplateMaker maker)
{
    if (!name || !maker)
        return false;
    // Assigning in place keeps the entry's position, which matters because the order of the makers
    // is part of the contract. An unknown name is appended at the end.
    for (TemplateEntry& e : m_templates)
        if (e.name == name)
        {
            e.maker = std::move(maker);
            return true;
        }
    m_templates.push_back({name, std::move(maker)});
    return true;
}

// The pointers hold only until a template is added or Reset is called.
std::vector<const CStartupRegistry::DocTemplateMaker*> CStartupRegistry::GetDocTemplateMakers() const
{
    std::vector<const DocTemplateMaker*> makers;
    for (const TemplateEntry& e : m_templates)
        makers.push_back(&e.maker);
    return makers;
}

const CStartupRegistry::DocTemplateMaker* CStartupRegistry::FindDocTemplate(const char* name) const
{
    for (const TemplateEntry& e : m_templates)
        if (e.name == name)
            return &e.maker;
    return nullptr;
}

bool CStartupRegistry::RegisterPageViewClass(int viewIndex, const CRuntimeClass* viewClass)
{
    // Index 99 is the last one accepted; 100 is refused. The class check keeps out anything that
    // could not be created as a CView. These refusals are not logged, unlike a taken index.
    if (viewIndex < 0 || viewIndex >= kPageViewCount || !viewClass || !viewClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
        return false;
    if (m_viewClasses.count(viewIndex))
        return Refuse("vyklassen", Number(viewIndex));
    m_viewClasses[viewIndex] = viewClass;
    return true;
}

bool CStartupRegistry::ReplacePageViewClass(int viewIndex, const CRuntimeClass* viewClass)
{
    if (viewIndex < 0 || viewIndex >= kPageViewCount || !viewClass || !viewClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
        return false;
    m_viewClasses[viewIndex] = viewClass;
    return true;
}

const CRuntimeClass* CStartupRegistry::GetPageViewClass(int viewIndex) const
{
    auto it = m_viewClasses.find(viewIndex);
    return it == m_viewClasses.end() ? nullptr : it->second;
}

bool CStartupRegistry::RegisterPageDialog(int pageId, PageDialogFactory factory)
{
    if (!factory)
        return false;
    if (m_pageDialogs.count(pageId))
        return Refuse("sidan", Number(pageId));
    m_pageDialogs[pageId] = std::move(factory);
    return true;
}

bool CStartupRegistry::ReplacePageDialog(int pageId, PageDialogFactory factory)
{
    if (!factory)
        return false;
    m_pageDialogs[pageId] = std::move(factory);
    return true;
}

// Map elements stay put when others are added, so the pointer survives later registrations; a
// replace changes the factory behind it.
const CStartupRegistry::PageDialogFactory* CStartupRegistry::FindPageDialog(int pageId) const
{
    auto it = m_pageDialogs.find(pageId);
    return it == m_pageDialogs.end() ? nullptr : &it->second;
}

bool CStartupRegistry::RegisterCommand(UINT commandId, CommandHandler handler, UpdateHandler update)
{
    // One of the two handlers is enough: a command may have only an update handler.
    if (!handler && !update)
        return false;
    if (m_commands.count(commandId))
        return Refuse("kommandot", Number(commandId));
    m_commands[commandId] = {std::move(handler), std::move(update)};
    return true;
}

bool CStartupRegistry::ReplaceCommand(UINT commandId, CommandHandler handler, UpdateHandler update)
{
    if (!handler && !update)
        return false;
    // The whole entry is exchanged, so leaving out the update handler drops the one registered
    // before.
    m_commands[commandId] = {std::move(handler), std::move(update)};
    return true;
}

// Null also when the command is known but has only an update handler.
const CStartupRegistry::CommandHandler* CStartupRegistry::FindCommand(UINT commandId) const
{
    auto it = m_commands.find(commandId);
    return it == m_commands.end() || !it->second.handler ? nullptr : &it->second.handler;
}

const CStartupRegistry::UpdateHandler* CStartupRegistry::FindUpdate(UINT commandId) const
{
    auto it = m_commands.find(commandId);
    return it == m_commands.end() || !it->second.update ? nullptr : &it->second.update;
}

// The pointer is stored untyped under the interface's type, and GetService casts it back to that
// same type. A caller holding a derived class must therefore name the interface in the template
// argument, or the service is filed under the derived type and not found. Null is refused even for
// a replace; RemoveService takes an entry out.
bool CStartupRegistry::PutService(std::type_index type, void* service, bool replace)
{
    if (!service)
        return false;
    if (!replace && m_services.count(type))
        return Refuse("tjänsten", type.name());
    m_services[type] = service;
    return true;
}
