#include "KLib/Utility/GUtMsg.h"

#include "KLib/Utility/GUtAssert.h"

GUtMsg::GUtMsg() : m_iSize(0), m_bReceived(FALSE)
{
}

GUtMsg::~GUtMsg() = default;

GUtMsgLock::GUtMsgLock(GUtSerializable* pSrc) : m_pSrc(pSrc)
{
    GUT_ASSERT(0 != m_pSrc);
    m_pSrc->Lock();
}

GUtMsgLock::~GUtMsgLock()
{
    m_pSrc->Unlock();
}
