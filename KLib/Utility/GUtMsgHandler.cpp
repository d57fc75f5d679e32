#include "KLib/Utility/GUtMsgHandler.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"


void GUtMsgMapNullHandler(int iMsgId, const char* pFile, int iLine)
{
    debug_out << "##theClass::_M__HandleMsg(), Handler function is null for msg id " << iMsgId << "\n";
    GUtAssertFailed("0", pFile, iLine);
}

GUtMsgHandler::GUtMsgHandler(GUtMsgHandler* pNext) : m_pNextHandler(pNext)
{
}

GUtMsgHandler::~GUtMsgHandler() = default;

int GUtMsgHandler::HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource)
{
    return _M__HandleMsg(pMsg, pSource);
}

int GUtMsgHandler::HandleRouterMsg(GUtMsg*, GUtMsgSource)
{
    return 0;
}

int GUtMsgHandler::OnUnhandledMsg(GUtMsg*, GUtMsgSource)
{
    return 0;
}

int GUtMsgHandler::_HandleUnmappedMsg(GUtMsg* pMsg, GUtMsgSource pSource)
{
    if (m_pNextHandler && m_pNextHandler->_M__HandleMsg(pMsg, pSource))
        return 1;
    return OnUnhandledMsg(pMsg, pSource);
}

GUT_BEGIN_MSG_MAP(GUtMsgHandler)
GUT_END_MSG_MAP()
