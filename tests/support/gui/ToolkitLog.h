#pragma once

// Collects, while it lives, what the toolkit complains about in this process (its criticals and
// warnings); a window test fails when Lines() is not empty.

#include <glib.h>

#include <string>
#include <vector>

class CToolkitComplaints
{
public:
    CToolkitComplaints()
    {
        for (const char* domain : kDomains)
            m_handlers.push_back(g_log_set_handler(
                domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), &Note, &m_lines));
    }
    ~CToolkitComplaints()
    {
        for (size_t i = 0; i < m_handlers.size(); ++i)
            g_log_remove_handler(kDomains[i], m_handlers[i]);
    }
    CToolkitComplaints(const CToolkitComplaints&) = delete;
    CToolkitComplaints& operator=(const CToolkitComplaints&) = delete;
    const std::string& Lines() const { return m_lines; }

private:
    static constexpr const char* kDomains[] = {"Gtk", "Gdk", "GLib-GObject", "GLib"};
    static void Note(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer lines)
    {
        *static_cast<std::string*>(lines) += std::string(domain ? domain : "") +
                                             ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") +
                                             (message ? message : "") + "\n";
    }
    std::vector<guint> m_handlers;
    std::string m_lines;
};
