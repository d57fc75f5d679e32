#include "KLib/Network/GNwChannel.h"

#include "KLib/Network/GNwTCPSocket.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstdlib>

namespace
{
int NextMessageNo(int& nCounter)
{
    int n = nCounter;
    nCounter = n + 1 >= GNW_MSGNO_RANGE ? 0 : n + 1;
    return n;
}

void Number(GNwPacket* p, int iMessageNo)
{
    p->SetPieceCount(1);
    p->SetPieceIndex(0);
    p->SetPieceSize(p->PayloadLength());
    p->SetMessageNo(iMessageNo);
}

void DeleteAll(std::list<GNwPacket*>& list)
{
    for (GNwPacket* p : list)
        delete p;
    list.clear();
}

void DeleteAll(std::map<int, GNwPacket*>& map)
{
    for (auto& e : map)
        delete e.second;
    map.clear();
}

int WholeSeconds(float f)
{
    return int(f);
}
} // namespace

BOOL GNwIsNewerMessageNo(int a, int b)
{
    int d = std::abs(a - b);
    return d < 32766 ? a > b : a < b;
}

// ---- receive side, common

GNwPacket* GNwReceiveChannel::_Reassemble(std::map<int, GNwPacket*>& partials, const GNwPacket& piece,
                                          BOOL bRestartAge)
{
    int iCount = piece.PieceCount(), iIndex = piece.PieceIndex(), iSize = piece.PieceSize();
    // Only pieces that fit one packet of at most 32768 payload bytes are taken.
    if (iCount < 1 || iCount > GNW_MAX_PIECES || iIndex >= iCount || iCount * iSize > GNW_MAX_PAYLOAD ||
        piece.PayloadLength() > iSize)
    {
        debug_out << "GNwReceiveChannel: refused a piece that does not fit (count " << iCount << ", index "
                  << iIndex << ", size " << iSize << ")\n";
        return nullptr;
    }
    int iKey = piece.MessageNo();
    auto it = partials.find(iKey);
    if (it != partials.end())
    {
        GNwPacket* p = it->second;
        if (!p->AddPiece(piece))
            return nullptr;
        partials.erase(it);
        if (bRestartAge)
            p->RestartAge();
        return p;
    }
    GNwPacket* p = new GNwPacket(iCount * iSize);
    p->CopyHeaderFrom(piece);
    BOOL bComplete = p->AddPiece(piece);
    if (bComplete)
        return p;
    if (p->PiecesReceived() == 0)
    {
        delete p;
        return nullptr;
    }
    if (partials.size() >= MAX_PARTIAL)
    {
        // Reassembly room is bounded: a message beyond the limit is dropped.
        debug_out << "GNwReceiveChannel: too many messages in reassembly, piece dropped\n";
        delete p;
        return nullptr;
    }
    partials[iKey] = p;
    return nullptr;
}

BOOL GNwReceiveChannel::_AddReady(std::list<GNwPacket*>& ready, GNwPacket* pPacket)
{
    if (ready.size() >= MAX_READY)
    {
        // Unread packets are bounded: the newest is dropped once the channel is full.
        debug_out << "GNwReceiveChannel: " << int(MAX_READY) << " packets unread, packet dropped\n";
        delete pPacket;
        return FALSE;
    }
    ready.push_back(pPacket);
    return TRUE;
}

// ---- TCP send channels

GNwTCPSendChannel::~GNwTCPSendChannel()
{
    DeleteAll(m_Queue);
}

void GNwTCPSendChannel::Clear()
{
    DeleteAll(m_Queue);
    m_nMessageNo = 0;
    m_nResumeOffset = 0;
}

void GNwTCPSendChannel::Send(GNwPacket* pPacket, int)
{
    Number(pPacket, NextMessageNo(m_nMessageNo));
    m_Queue.push_back(pPacket);
}

int GNwTCPSendChannel::_Send(int iBudget)
{
    int iSum = 0;
    while (!m_Queue.empty() && iSum < iBudget)
    {
        GNwPacket* p = m_Queue.front();
        int iTotal = p->TotalLength();
        iSum += iTotal;
        int r = m_pOwner->_SendPacket(p, TRUE, m_nResumeOffset);
        if (r < 0)
        {
            {
                GUtLogLevelGuard level(3);
                debug_out << "GNwTCPSendChannel::_Send() send error, return code:" << r << "\n";
            }
            m_pOwner->OnError(r);
            return -1;
        }
        if (r + m_nResumeOffset < iTotal)
        {
            m_nResumeOffset += r;
            if (r > 0)
                return iSum;
            if (int(m_Queue.size()) >= _GNwSocketBase::MAX_SEND_LIST)
            {
                g_iNetErrorCode = 6;
                return -9;
            }
            g_iNetErrorCode = 5;
            return -7;
        }
        m_Queue.pop_front();
        delete p;
        m_nResumeOffset = 0;
    }
    return iSum;
}

void GNwTCPMostRecentSendChannel::Send(GNwPacket* pPacket, int)
{
    int n = NextMessageNo(m_nMessageNo);
    if (!m_Queue.empty() && !GNwIsNewerMessageNo(n, m_Queue.front()->MessageNo()))
    {
        delete pPacket;
        return;
    }
    // A front packet already partly on the stream must be finished, or the stream would break.
    GNwPacket* pStarted = nullptr;
    if (m_nResumeOffset > 0 && !m_Queue.empty())
    {
        pStarted = m_Queue.front();
        m_Queue.pop_front();
    }
    int iCount = int(m_Queue.size());
    DeleteAll(m_Queue);
    if (iCount > 0)
        debug_out << "GNwTCPMostRecentSendChannel::Send, delete " << iCount << " obselete packets\n";
    if (pStarted)
        m_Queue.push_back(pStarted);
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

void GNwTCPTimeCriticalSendChannel::Send(GNwPacket* pPacket, int)
{
    int n = NextMessageNo(m_nMessageNo);
    if (pPacket->Lifetime() < WholeSeconds(pPacket->Age()))
    {
        debug_out << "A Time critical packet has been timeout\n";
        delete pPacket;
        return;
    }
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

int GNwTCPTimeCriticalSendChannel::_Send(int iBudget)
{
    int iSum = 0;
    while (!m_Queue.empty() && iSum < iBudget)
    {
        GNwPacket* p = m_Queue.front();
        m_Queue.pop_front();
        int iTotal = p->TotalLength();
        int r;
        if (m_nResumeOffset > 0)
        {
            iSum += iTotal - m_nResumeOffset;
            r = m_pOwner->_SendPacket(p, TRUE, m_nResumeOffset);
        }
        else
        {
            iSum += iTotal;
            int a = WholeSeconds(p->Age());
            if (a >= p->Lifetime())
            {
                delete p;
                continue;
            }
            p->SetLifetime(p->Lifetime() - a);
            r = m_pOwner->_SendPacket(p, TRUE, 0);
        }
        if (r < 0)
        {
            delete p;
            m_nResumeOffset = 0;
            {
                GUtLogLevelGuard level(4);
                debug_out << "GNwTCPTimeCriticalSendChannel:: Calling OnError\n";
            }
            m_pOwner->OnError(r);
            return -1;
        }
        if (r > 0 && r + m_nResumeOffset < iTotal)
        {
            // A packet partly on the stream is finished on the next push, or the stream would break.
            m_nResumeOffset += r;
            m_Queue.push_front(p);
            return iSum;
        }
        if (r == 0 && m_nResumeOffset > 0)
        {
            m_Queue.push_front(p);
            return iSum;
        }
        m_nResumeOffset = 0;
        delete p;
    }
    return iSum;
}

// ---- UDP send channels

GNwRUDPSendChannel::~GNwRUDPSendChannel()
{
    DeleteAll(m_Queue);
}

void GNwRUDPSendChannel::Clear()
{
    DeleteAll(m_Queue);
    m_nMessageNo = 0;
}

void GNwRUDPSendChannel::Send(GNwPacket* pPacket, int iMaxPieceSize)
{
    int n = NextMessageNo(m_nMessageNo);
    if (pPacket->PayloadLength() > iMaxPieceSize)
    {
        delete pPacket;
        return;
    }
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

int GNwRUDPSendChannel::_Send(int iBudget)
{
    int iSum = 0;
    while (!m_Queue.empty() && iSum < iBudget)
    {
        GNwPacket* p = m_Queue.front();
        m_Queue.pop_front();
        int r = m_pOwner->_SendPacket(p, FALSE, 0);
        iSum += p->TotalLength();
        delete p;
        if (r < 0)
        {
            m_pOwner->SetState(_GNwSocketBase::STATE_FAILED);
            return -5;
        }
    }
    return iSum;
}

void GNwRUDPMostRecentSendChannel::Send(GNwPacket* pPacket, int iMaxPieceSize)
{
    int n = NextMessageNo(m_nMessageNo);
    if (!m_Queue.empty() && !GNwIsNewerMessageNo(n, m_Queue.front()->MessageNo()))
    {
        delete pPacket;
        return;
    }
    if (pPacket->PayloadLength() > iMaxPieceSize)
    {
        debug_out << "Packet slicing no longer supported.\n";
        GUT_ASSERT(0);
    }
    DeleteAll(m_Queue);
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

void GNwRUDPTimeCriticalSendChannel::Send(GNwPacket* pPacket, int iMaxPieceSize)
{
    int n = NextMessageNo(m_nMessageNo);
    if (pPacket->Lifetime() < WholeSeconds(pPacket->Age()))
    {
        delete pPacket;
        return;
    }
    GUT_ASSERT("Packet slicing no longer supported\n" && pPacket->PayloadLength() <= iMaxPieceSize);
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

int GNwRUDPTimeCriticalSendChannel::_Send(int iBudget)
{
    int iSum = 0;
    while (!m_Queue.empty() && iSum < iBudget)
    {
        GNwPacket* p = m_Queue.front();
        m_Queue.pop_front();
        iSum += p->TotalLength();
        int a = WholeSeconds(p->Age());
        if (a < p->Lifetime())
        {
            p->SetLifetime(p->Lifetime() - a);
            int r = m_pOwner->_SendPacket(p, FALSE, 0);
            if (r < 0)
            {
                delete p;
                m_pOwner->SetState(_GNwSocketBase::STATE_FAILED);
                return -5;
            }
        }
        delete p;
    }
    return iSum;
}

// ---- TCP receive channels

GNwTCPReceiveChannel::~GNwTCPReceiveChannel()
{
    Clear();
}

void GNwTCPReceiveChannel::Clear()
{
    DeleteAll(m_Ready);
    DeleteAll(m_Partial);
}

BOOL GNwTCPReceiveChannel::PutPacket(const GNwPacket& piece)
{
    GNwPacket* p = _Reassemble(m_Partial, piece, FALSE);
    if (!p)
        return FALSE;
    return _AddReady(m_Ready, p);
}

GNwPacket* GNwTCPReceiveChannel::GetPacket()
{
    if (m_Ready.empty())
        return nullptr;
    GNwPacket* p = m_Ready.front();
    m_Ready.pop_front();
    GUT_ASSERT(p->AllPiecesReceived());
    return p;
}

GNwPacket* GNwTCPMostRecentReceiveChannel::GetPacket()
{
    if (m_Ready.empty())
        return nullptr;
    GNwPacket* p = m_Ready.back();
    m_Ready.pop_back();
    int iCount = int(m_Ready.size());
    DeleteAll(m_Ready);
    if (iCount > 0)
        debug_out << "GNwTCPMostRecentReceiveChannel::GetPacket, delete " << iCount << " obselete packets\n";
    return p;
}

GNwPacket* GNwTCPTimeCriticalReceiveChannel::GetPacket()
{
    while (!m_Ready.empty())
    {
        GNwPacket* p = m_Ready.front();
        m_Ready.pop_front();
        if (p->Age() > float(p->Lifetime()))
        {
            delete p;
            continue;
        }
        return p;
    }
    return nullptr;
}

// ---- UDP receive channels

GNwRUDPReceiveChannel::~GNwRUDPReceiveChannel()
{
    DeleteAll(m_Ready);
}

void GNwRUDPReceiveChannel::Clear()
{
    DeleteAll(m_Ready);
}

GNwPacket* GNwRUDPReceiveChannel::Reassemble(const GNwPacket& piece)
{
    std::map<int, GNwPacket*> none;
    GNwPacket* p = _Reassemble(none, piece, TRUE);
    DeleteAll(none);
    return p;
}

BOOL GNwRUDPReceiveChannel::PutPacket(const GNwPacket& piece)
{
    GNwPacket* p = Reassemble(piece);
    return p ? _AddReady(m_Ready, p) : FALSE;
}

GNwPacket* GNwRUDPReceiveChannel::GetPacket()
{
    if (m_Ready.empty())
        return nullptr;
    GNwPacket* p = m_Ready.front();
    m_Ready.pop_front();
    GUT_ASSERT(p->AllPiecesReceived());
    return p;
}

GNwRUDPNotGuaranteedReceiveChannel::~GNwRUDPNotGuaranteedReceiveChannel()
{
    DeleteAll(m_Partial);
}

void GNwRUDPNotGuaranteedReceiveChannel::Clear()
{
    GNwRUDPReceiveChannel::Clear();
    DeleteAll(m_Partial);
}

GNwPacket* GNwRUDPNotGuaranteedReceiveChannel::Reassemble(const GNwPacket& piece)
{
    return _Reassemble(m_Partial, piece, TRUE);
}

BOOL GNwRUDPNotGuaranteedReceiveChannel::PutPacket(const GNwPacket& piece)
{
    GNwPacket* p = Reassemble(piece);
    BOOL bAdded = p ? _AddReady(m_Ready, p) : FALSE;
    if (!m_Partial.empty())
    {
        auto it = m_Partial.begin();
        if (it->second->Age() > float(m_nPartialTimeout))
        {
            delete it->second;
            m_Partial.erase(it);
        }
    }
    return bAdded;
}

BOOL GNwRUDPMostRecentReceiveChannel::PutPacket(const GNwPacket& piece)
{
    GUT_ASSERT(piece.PacketType() == 5);
    int n = piece.MessageNo();
    int m = m_nMostRecentMsgNo;
    BOOL bNewer = std::abs(m - n) < 32766 ? m < n : n < m;
    if (!bNewer)
        return FALSE;
    GNwPacket* p = Reassemble(piece);
    if (!p)
        return FALSE;
    m_nMostRecentMsgNo = n;
    for (auto it = m_Partial.begin(); it != m_Partial.end();)
    {
        if (it->first < n)
        {
            delete it->second;
            it = m_Partial.erase(it);
        }
        else
            ++it;
    }
    DeleteAll(m_Ready);
    m_Ready.push_back(p);
    return TRUE;
}

void GNwRUDPMostRecentReceiveChannel::Clear()
{
    GNwRUDPNotGuaranteedReceiveChannel::Clear();
    m_nMostRecentMsgNo = -1;
}

GNwPacket* GNwRUDPTimeCriticalReceiveChannel::GetPacket()
{
    int iHalfLatency = int(m_pOwner ? m_pOwner->GetLatency() / 2 : 0) % 256;
    while (!m_Ready.empty())
    {
        GNwPacket* p = m_Ready.front();
        m_Ready.pop_front();
        if (p->Age() + float(iHalfLatency) > float(p->Lifetime()))
        {
            delete p;
            continue;
        }
        return p;
    }
    return nullptr;
}
