#pragma once
// Static message maps. A class that handles messages declares a map pairing message ids with its member
// functions; a message its map does not list goes to the next handler, then to OnUnhandledMsg. The virtual
// _M__HandleMsg (message, source) is the class's map with those fallbacks; the three-argument form is the
// bare scan of a given map.
//
//   class CFoo : public GUtMsgHandler { GUT_DECLARE_MSG_MAP(CFoo) void OnPing(GUtMsg*, GUtMsgSource); };
//   GUT_BEGIN_MSG_MAP(CFoo)
//       GUT_MSG_MAP_ENTRY(GDsMPingMsg, &CFoo::OnPing)
//   GUT_END_MSG_MAP()
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtMsg.h"

// Passed through unchanged to the handler; for network messages the stub that received the message.
typedef void* GUtMsgSource;

template <class T> struct GUtMsgMapEntryT
{
    int iMsgId; // 0 ends the map
    void (T::*pfnHandler)(GUtMsg* pMsg, GUtMsgSource pSource);
};

[[noreturn]] void GUtMsgMapNullHandler(int iMsgId, const char* pFile, int iLine);

// The scan behind every class's _M__HandleMsg; pFile and iLine are those of the class's map.
template <class T>
int GUtScanMsgMap(T* pThis, const GUtMsgMapEntryT<T>* const* pMsgMap, GUtMsg* pMsg, GUtMsgSource pSource,
                  const char* pFile, int iLine)
{
    if (!(pMsgMap != 0))
        GUtAssertFailed("pMsgMap != 0", pFile, iLine);
    if (!(pMsg != 0))
        GUtAssertFailed("pMsg != 0", pFile, iLine);
    const GUtMsgMapEntryT<T>* pEntry = *pMsgMap;
    if (!pEntry)
        return 0;
    for (; pEntry->iMsgId != 0; ++pEntry)
        if (pMsg->GetTypeID() == pEntry->iMsgId)
            break;
    if (pEntry->iMsgId == 0)
        return 0;
    if (!pEntry->pfnHandler)
        GUtMsgMapNullHandler(pMsg->GetTypeID(), pFile, iLine);
    (pThis->*(pEntry->pfnHandler))(pMsg, pSource);
    return 1;
}

#define GUT_DECLARE_MSG_MAP(theClass)                                                                        \
public:                                                                                                      \
    typedef GUtMsgMapEntryT<theClass> MsgMapEntry;                                                           \
    int _M__HandleMsg(const MsgMapEntry* const* pMsgMap, GUtMsg* pMsg, GUtMsgSource pSource);                \
    int _M__HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource) override;                                          \
    static const MsgMapEntry ms_MsgMapEntries[];                                                             \
    static const MsgMapEntry* const ms_pMsgMap;

#define GUT_BEGIN_MSG_MAP(theClass)                                                                          \
    int theClass::_M__HandleMsg(const MsgMapEntry* const* pMsgMap, GUtMsg* pMsg, GUtMsgSource pSource)       \
    {                                                                                                        \
        return GUtScanMsgMap<theClass>(this, pMsgMap, pMsg, pSource, __FILE__, __LINE__);                    \
    }                                                                                                        \
    int theClass::_M__HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource)                                          \
    {                                                                                                        \
        if (_M__HandleMsg(&ms_pMsgMap, pMsg, pSource))                                                       \
            return 1;                                                                                        \
        return _HandleUnmappedMsg(pMsg, pSource);                                                            \
    }                                                                                                        \
    const theClass::MsgMapEntry* const theClass::ms_pMsgMap = theClass::ms_MsgMapEntries;                    \
    const theClass::MsgMapEntry theClass::ms_MsgMapEntries[] = {

#define GUT_MSG_MAP_ENTRY(theMsg, pfnHandler) {theMsg::GetStaticTypeID(), pfnHandler},
#define GUT_MSG_MAP_ENTRY_ID(iMsgId, pfnHandler) {iMsgId, pfnHandler},
#define GUT_END_MSG_MAP() {0, nullptr}};

class GUtMsgHandler
{
public:
    typedef GUtMsgMapEntryT<GUtMsgHandler> MsgMapEntry;

    explicit GUtMsgHandler(GUtMsgHandler* pNext = nullptr);
    virtual ~GUtMsgHandler();

    // 1 handled, 0 not.
    virtual int HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual int HandleRouterMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual int _M__HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual int OnUnhandledMsg(GUtMsg* pMsg, GUtMsgSource pSource);

    int _M__HandleMsg(const MsgMapEntry* const* pMsgMap, GUtMsg* pMsg, GUtMsgSource pSource);
    GUtMsgHandler* GetNextHandler() const { return m_pNextHandler; }

    static const MsgMapEntry ms_MsgMapEntries[];
    static const MsgMapEntry* const ms_pMsgMap;

protected:
    // A message the own map did not take: the next handler's map, then OnUnhandledMsg.
    int _HandleUnmappedMsg(GUtMsg* pMsg, GUtMsgSource pSource);

    GUtMsgHandler* m_pNextHandler;
};
