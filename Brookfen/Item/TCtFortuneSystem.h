#pragma once
// The fortune boxes: the box list (fetched once), each box's prize list (fetched whenever the screen
// selects the box, with the cached version; an empty reply keeps the cache), the local check that the
// own player holds enough of the need item, and the draw. Enabled by its first OnInitialize.
#include "Brookfen/Item/TCtFortuneSystemMsg.h"
#include "Brookfen/Item/TCtItemServiceSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

#include <map>
#include <vector>

class TCtUiBase;
class TCtUiFortune;
class TIsItemTableEntry;

class TCtFortuneSystem : public TCtItemServiceSystem
{
    GUT_DECLARE_MSG_MAP(TCtFortuneSystem)

  public:
    enum
    {
        kFirstMsgID = 14741,
        kLastMsgID = 14869,
        kFortuneScreen = 101,
    };

    explicit TCtFortuneSystem(GDsApp* pApp);
    ~TCtFortuneSystem() override;


    void RequestGetFirst();
    void RequestGetItemList(int iBoxID);
    // Whether the challenge went out: the box and its prize list are known and the link took it.
    bool RequestChallenge(int iBoxID, int iButton);

    void GetBoxList(std::map<int, TFortuneBoxInfo>& out) const { out = m_Boxes; }
    TFortuneBoxInfo GetBoxInfo(int iBoxID) const;
    void GetPrizeList(int iBoxID, std::vector<TFortunePrize>& out) const;
    bool CanChallenge(int iBoxID);
    // Empty for success and unknown codes.
    GUtString GetResultText(int iResult);

    void OnReplyGetFirst(GUtMsg* pMsg, GUtMsgSource);
    void OnReplyGetItemList(GUtMsg* pMsg, GUtMsgSource);
    void OnReplyChallenge(GUtMsg* pMsg, GUtMsgSource);

  protected:
    // Pieces of the item in the own inventory; -1 without an item system.
    virtual int _CountOwnItems(int iItemNo);

  private:
    bool _Failed(int iResult);
    TCtUiFortune* _Screen();

    std::map<int, TFortuneBoxInfo> m_Boxes;
    std::map<int, std::vector<TFortunePrize>> m_Prizes;
};
