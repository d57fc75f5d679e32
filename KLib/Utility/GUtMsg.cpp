#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtMsgFits.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"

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

void GUtStreamMsgSerializeTo(BOOL bReceived, GUtMemoryStream& sendStream, GUtMemoryStream& recvStream,
                             GUtStream* pStream)
{
    if (pStream->StreamType() != GUtStream::kMemoryStream)
    {
        debug_out << "GDsMStreamMsg::SerializeTo(), only memory stream is supported, msg ignored\n";
        return;
    }
    GUtMemoryStream* pDest = static_cast<GUtMemoryStream*>(pStream);
    if (!bReceived)
    {
        if (pDest->AlignToByte() < 0)
        {
            debug_out << "GUtMemoryStream::CopyTo(), memory overflow\n";
            return;
        }
        sendStream.CopyTo(pDest);
        return;
    }
    // Passed on unchanged: both streams start with the same typed type id.
    int iSrcPos = recvStream.GetBitPosition();
    BOOL bDestTyped = pDest->IsTypeCheck();
    BOOL bSrcTyped = recvStream.IsTypeCheck();
    int iTypeIDDest = -1;
    int iTypeIDSrc = -2;
    pDest->SetBitPosition(0, FALSE);
    pDest->EnableTypeCheck();
    pDest->ReadInt(iTypeIDDest, GUtSerializable::TypeIDBits());
    recvStream.SetBitPosition(0, FALSE);
    recvStream.EnableTypeCheck();
    recvStream.ReadInt(iTypeIDSrc, GUtSerializable::TypeIDBits());
    GUT_ASSERT(iTypeIDDest == iTypeIDSrc);
    pDest->SetBitPosition(0, FALSE);
    pDest->CopyFrom(&recvStream);
    recvStream.SetBitPosition(iSrcPos, FALSE);
    if (!bDestTyped)
        pDest->DisableTypeCheck();
    if (!bSrcTyped)
        recvStream.DisableTypeCheck();
}

BOOL GUtStreamMsgSerializeFrom(GUtStream* pStream)
{
    if (pStream->StreamType() != GUtStream::kMemoryStream)
    {
        debug_out << "GDsMStreamMsg::SerializeFrom(), only memory stream is supported, msg ignored\n";
        return FALSE;
    }
    return TRUE;
}

BOOL GUtMsgFitsMaxSize(GUtMsg& msg)
{
    const int iSize = msg.GetMaxSize() > 0 ? msg.GetMaxSize() : 1;
    GUtMemoryStream scratch(iSize, TRUE);
    scratch.SetRefuseOverflow(TRUE);
    scratch.WriteInt(msg.GetTypeID(), GUtSerializable::TypeIDBits());
    msg.SerializeTo(&scratch);
    return scratch.GetWriteError() || scratch.GetErrorCode() != GUtStream::kErrorNone ? FALSE : TRUE;
}
