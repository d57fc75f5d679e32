/*
 * Replaces the last step of an item request, and the number dialog, with code that writes text
 * lines into vectors owned by the test. The item system's own logic still runs up to _Send, so the
 * lines show which request it chose and with which fields. Both classes hold their vector by
 * reference, so it must outlive them; passing the same vector to both gives one sequence in call
 * order.
 */
#pragma once
// An item system whose requests are kept as lines, field by field, where it hands them to the stub; and a
// number dialog that keeps what it was asked to show. For the item grids' drop and split rules.
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"

#include <string>
#include <vector>

namespace qmtest
{
class ItemRequestLines : public TCtItemSystem
{
  public:
    using Lines = std::vector<std::string>;
    ItemRequestLines(GDsApp* p, Lines& sent, int iOwnID) : TCtItemSystem(p), m_Sent(sent), m_iOwnID(iOwnID) {}

  protected:
    // Picks the message class by type id, which makes the static_cast in each branch valid. The
    // fields are copied into text and the message is neither kept nor deleted here. A split of 5
    // from item 7 starts with "12173 id=7" and has "count=5" after the kind.
    BOOL _Send(GUtMsg* p) override
    {
        const int id = p->GetTypeID();
        if (id == TIsMsgMoveItem::GetStaticTypeID())
        {
            auto* m = static_cast<TIsMsgMoveItem*>(p);
            m_Sent.push_back("12165 id=" + S(m->m_iItemID) + " kind=" + S(m->m_iContainerKind) + " x=" +
                             S(m->m_iColumn) + " y=" + S(m->m_iRow) + " page=" + S(m->m_iPage));
        }
        else if (id == TIsMsgChangeOwner::GetStaticTypeID())
        {
            auto* m = static_cast<TIsMsgChangeOwner*>(p);
            m_Sent.push_back("12168 id=" + S(m->m_iItemID) + " owner=" + S(m->m_iNewOwnerID) + " kind=" +
                             S(m->m_iContainerKind) + " x=" + S(m->m_iColumn) + " y=" + S(m->m_iRow) +
                             " page=" + S(m->m_iPage));
        }
        else if (id == TIsMsgSplitItem::GetStaticTypeID())
        {
            auto* m = static_cast<TIsMsgSplitItem*>(p);
            m_Sent.push_back("12173 id=" + S(m->m_iItemID) + " owner=" + S(m->m_iTargetOwnerID) + " kind=" +
                             S(m->m_iContainerKind) + " count=" + S(m->m_iCount) + " x=" + S(m->m_iColumn) +
                             " y=" + S(m->m_iRow) + " page=" + S(m->m_iPage));
        }
        else if (id == TIsMsgUseItem::GetStaticTypeID())
            m_Sent.push_back("12175 id=" + S(static_cast<TIsMsgUseItem*>(p)->m_iItemID));
        else if (id == TIsMsgQueryItems::GetStaticTypeID())
        {
            auto* m = static_cast<TIsMsgQueryItems*>(p);
            m_Sent.push_back("12163 container=" + S(m->m_iContainerID) + " kind=" + S(m->m_iContainerKind));
        }
        else if (id == TIsMsgDestroyItem::GetStaticTypeID())
        {
            auto* m = static_cast<TIsMsgDestroyItem*>(p);
            m_Sent.push_back("12185 id=" + S(m->m_iItemID) + " count=" + S(m->m_iCount));
        }
        else
            m_Sent.push_back(S(id));
        // The caller is told that the send succeeded, whatever the type.
        return TRUE;
    }
    int _OwnOID() override { return m_iOwnID; }
    // The refreshes and the quest event do nothing, so a change made by the item system has no
    // further effect through these hooks.
    void _RefreshAfterChange() override {}
    void _RefreshShortcuts(BOOL) override {}
    void _SendQuestItemEvent(int) override {}

  private:
    static std::string S(int i) { return std::to_string(i); }
    Lines& m_Sent;
    int m_iOwnID;
};

// Neither override calls the base class, so no dialog is shown and no range is enforced.
// SetRange(1, 20) followed by ShowDialog with 10 leaves "range 1 20" and "number 10".
class RecordingNumber : public TCtUiNumberDialog
{
  public:
    RecordingNumber(GUiView* p, std::vector<std::string>& calls) : TCtUiNumberDialog(800, 600, p), m_Calls(calls)
    {
    }
    void ShowDialog(int iInitial, BOOL, TCtUiCBInterFace* pRequester, const GUiDragInfo*) override
    {
        // Kept so that a test can answer the dialog itself through the requester; a later
        // ShowDialog replaces it.
        m_pRequester = pRequester;
        m_Calls.push_back("number " + std::to_string(iInitial));
    }
    void SetRange(int iMin, int iMax) override
    {
        m_Calls.push_back("range " + std::to_string(iMin) + " " + std::to_string(iMax));
    }
    TCtUiCBInterFace* m_pRequester = nullptr;

  private:
    std::vector<std::string>& m_Calls;
};
} // namespace qmtest
