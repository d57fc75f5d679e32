/*
 * Gives each handler a slot in the shared observer list for its lifetime; its index stays valid
 * because slots are blanked, never erased.
 */
#include "Brookfen/Quest/CCtQuestHandler.h"

#include <cstddef>

namespace Quest
{

std::vector<CCtQuestHandler*> CCtQuestHandler::s_vObservers;

CCtQuestHandler::CCtQuestHandler(TCtQuestSystem* pQuestSystem)
    : m_pQuestSystem(pQuestSystem), m_iObserverIndex(-1)
{
    for (std::size_t i = 0; i < s_vObservers.size(); ++i)
        if (!s_vObservers[i])
        {
            s_vObservers[i] = this;
            m_iObserverIndex = (int)i;
            return;
        }
    m_iObserverIndex = (int)s_vObservers.size();
    s_vObservers.push_back(this);
}

CCtQuestHandler::~CCtQuestHandler()
{
    // Clears the slot only if it still holds this handler, since Observers() exposes the list to
    // changes.
    if (m_iObserverIndex >= 0 && m_iObserverIndex < (int)s_vObservers.size() &&
        s_vObservers[m_iObserverIndex] == this)
        s_vObservers[m_iObserverIndex] = nullptr;
}

} // namespace Quest
