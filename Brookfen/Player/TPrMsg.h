#pragma once
// The player system's messages with the region server (ids 11388 to 11479) and the data request
// TMegGetData (14226). Plain messages write their fields as bare bits after the type id; typed ones keep
// the stream's kind tags and end marks. Object ids travel in 25 bits except where a field says 32. A
// read stops at its first failed field and the message is then dropped; every list count is checked
// against the bits left before its loop.
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

#include <list>
#include <map>
#include <set>
#include <utility>

class GUtSerializableFactory;

// Server to client: an error for the player; codes 0 to 31.
class TPrMsgSystemErrorMsg : public GUtMsgT<TPrMsgSystemErrorMsg, 11388>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iErrorCode = 0;
};

// Server to client: a player to create (the own player when the id is the own id).
class TPrMsgCreatePlayer : public GUtMsgT<TPrMsgCreatePlayer, 11389>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
};

// Server to client: a player to remove; the own id means the server cut the player off.
class TPrMsgDeletePlayer : public GUtMsgT<TPrMsgDeletePlayer, 11392>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iCode = 0;
    int m_iValue = 0;
    GUtString m_sText;
};

// Client to server: the player chose to revive.
class TPrMsgChoiceRevive : public GUtMsgT<TPrMsgChoiceRevive, 11393>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
};

// Server to client: a player was revived.
class TPrMsgReviveResult : public GUtMsgT<TPrMsgReviveResult, 11394>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
};

// Server to client: a player took robot form (read, not acted on).
class TPrMsgBecomeRobot : public GUtMsgT<TPrMsgReviveResult, 11395>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
};

// Server to client: a player took human form (read, not acted on).
class TPrMsgBecomeHuman : public GUtMsgT<TPrMsgReviveResult, 11396>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
};

// Client to server: the own id and the login code handed over for the region; the first field stays 0.
// The code keeps its 16 bits on the wire, as the servers expect.
class TPrMsgSendLoginCodeInfo : public GUtMsgT<TPrMsgSendLoginCodeInfo, 11400>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iExtra = 0;
    int m_iOID = 0;
    int m_iLoginCode = 0;
};

// Server to client: 0 accepted, 1 data error, 2 no login code held, 3 no such player.
class TPrMsgSendLoginCodeRslt : public GUtMsgT<TPrMsgSendLoginCodeRslt, 11401>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iResult = 0;
};

// Client to server: change to the region and portal picked in the city view.
class TPrMsgChangeRgn : public GUtMsgT<TPrMsgChangeRgn, 11402>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iRegionID = 0;
    int m_iPortalID = 0;
};

// Server to client: 0 the region change has begun, else it failed.
class TPrMsgChangeRgnRsltStep1 : public GUtMsgT<TPrMsgChangeRgnRsltStep1, 11403>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iResult = 0;
};

// Server to client: 0 and where to connect, else the change failed.
class TPrMsgChangeRgnRsltStep2 : public GUtMsgT<TPrMsgChangeRgnRsltStep2, 11404>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iResult = 0;
    int m_iLoginCode = 0;
    int m_iRegionID = 0;
    int m_iPort = 0;
    GUtString m_sAddress;
};

// Server to client: 0 success, 1 to 15 the reason of a failure.
class TPrMsgWearEquipmentResult : public GUtMsgT<TPrMsgWearEquipmentResult, 11405>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iResult = 0;
};

// Client to server: take a worn item off into a backpack cell (row 0-5, column 0-9).
class TPrMsgTakeOffEquipment : public GUtMsgT<TPrMsgTakeOffEquipment, 11406>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iItemID = 0;
    int m_iRow = 0;
    int m_iColumn = 0;
    int m_iPage = 0;
};

// Server to client: the result of a take-off.
class TPrMsgTakeOffEquipmentResult : public GUtMsgT<TPrMsgTakeOffEquipmentResult, 11407>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iResult = 0;
};

// Client to server: the fashion slot chosen.
class TPrMsgActiveEquipment : public GUtMsgT<TPrMsgActiveEquipment, 11408>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iSlot = 0;
};

// Client to server: spend a status point on an attribute.
class TPrMsgAskAddPoint : public GUtMsgT<TPrMsgAskAddPoint, 11409>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iAttrIndex = 0;
};

// Server to client: an effect to play on a player.
class TPrMsgShowEffect : public GUtMsgT<TPrMsgShowEffect, 11410>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    GUtString m_sEffectName;
};

// Server to client: open the robot room screen.
class TPrMsgOpenRobotRoomUi : public GUtMsgT<TPrMsgOpenRobotRoomUi, 11411>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);
};

// Server to client: media for the media player screen.
class TPrMsgCallClientMediaPlayer : public GUtMsgT<TPrMsgCallClientMediaPlayer, 11415>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    GUtString m_sMediaName;
};

// Client to server: close the robot room.
class TPrMsgCloseRobotRoomUi : public GUtMsgT<TPrMsgCloseRobotRoomUi, 11416>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);
};

// Client to server: a new nickname; a non-zero flag skips the client's name check.
class TPrMsgChangeNickname : public GUtMsgT<TPrMsgChangeNickname, 11417>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    GUtString m_sNickname;
    int m_iFlag = 0;
};

// Client to server: go to the reborn point.
class TPrMsgAskGotoReborn : public GUtMsgT<TPrMsgAskGotoReborn, 11418>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);
};

// Client to server: the robot equipment to fix.
class TPrMsgAskFixRobotEquipment : public GUtMsgT<TPrMsgAskFixRobotEquipment, 11419>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iPart = 0;
};

// Server to client: 0 not enough money, 1 nothing to fix, 2 failed, 3 fixed.
class TPrMsgFixRobotResult : public GUtMsgT<TPrMsgFixRobotResult, 11420>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iResult = 0;
};

// Server to client: a ban of so many minutes, with its reason.
class TPrMsgBanPlayerInfo : public GUtMsgT<TPrMsgBanPlayerInfo, 11422>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iMinutes = 0;
    GUtString m_sReason;
};

// Client to server: an item card serial number as typed; the second text stays empty.
class TPrMsgSendItemCardSN : public GUtMsgT<TPrMsgSendItemCardSN, 11424>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    GUtString m_sCardSN;
    GUtString m_sCardExtra;
};

// Client to server: the friend list's praise switch.
class TPrMsgSetCommend : public GUtMsgT<TPrMsgSetCommend, 11428>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iCommend = 1;
};

// Client to server: the older-player search; the answer is TPrMsgOldPlayerDataList.
class TPrMsgFindOldPlayerCondition : public GUtMsgT<TPrMsgFindOldPlayerCondition, 11429>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iSearchKind = 0;
    int m_iMinLevel = -1;
    int m_iMaxLevel = 100;
    int m_iSearchOption = 0;
};

// Client to server: the four chat-channel switches.
class TPrMsgChannelSetting : public GUtMsgT<TPrMsgChannelSetting, 11431>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_aiChannelSwitch[4] = {1, 1, 1, 1};
};

// Client to server: the values of the attribute reset screen.
class TPrMsgResetAttrValue : public GUtMsgT<TPrMsgResetAttrValue, 11432>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_aiValue[7] = {};
};

// Server to client: open the attribute reset screen.
class TPrMsgOpenResetAttrUi : public GUtMsgT<TPrMsgOpenResetAttrUi, 11433>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);
};

// Server to client: the fighting rules of the region's four areas: fight modes 0 none, 1 normal, 2
// between guilds, 3 between unions; the timed bar; five parameters per area.
class TPrMsgSetFightingParams : public GUtMsgT<TPrMsgSetFightingParams, 11440>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_aiPKMode[4] = {};
    float m_fBarValue1 = 0.0f;
    float m_fBarValue2 = 0.0f;
    int m_iBarFlag = 0;
    int m_aaiFightParam[4][5] = {};
};

// Server to client: state flags of the own player that an effect sets.
class TPrMsgAddEffect : public GUtMsgT<TPrMsgAddEffect, 11441>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iEffectMask = 0;
};

// Server to client: state flags of the own player that an effect clears.
class TPrMsgDelEffect : public GUtMsgT<TPrMsgDelEffect, 11442>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iEffectMask = 0;
};

// Server to client: one entry of the chat filter data.
class TPrMsgChatFilterData : public GUtMsgT<TPrMsgChatFilterData, 11443>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iKey = 0;
    GUtString m_sText; // UTF-8
};

// Client to server: ask for the chat filter data.
class TPrMsgChatFilterDataRequest : public GUtMsgT<TPrMsgChatFilterDataRequest, 11444>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
};

// Client to server: a robot form change; the object id goes first on the wire.
class TPrMsgAskChangeForm : public GUtMsgT<TPrMsgAskChangeForm, 11448, 32768>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iFormType = 0;
};

// Server to client: 0 success, 1 to 5 the reasons of a failure, other values unknown errors.
class TPrMsgResultChangeForm : public GUtMsgT<TPrMsgResultChangeForm, 11449, 32768>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iResult = 0;
};

// Server to client: open the lyric screen.
class TPrMsgOpenOptionUI : public GUtMsgT<TPrMsgOpenOptionUI, 11450>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);
};

// Client to server: the limit-over skill chosen.
class TPrMsgAskSetLimitOverSkill : public GUtMsgT<TPrMsgAskSetLimitOverSkill, 11451>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iChoice = 0;
};

// Server to client: non-zero when the skill was learned.
class TPrMsgResultSetLimitOverSkill : public GUtMsgT<TPrMsgResultSetLimitOverSkill, 11452>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iResult = 0;
};

// Server to client: open the restyle screen with the value it returns in TPrMsgAskFormatting.
class TPrMsgOpenFormatting : public GUtMsgT<TPrMsgOpenFormatting, 11455>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iTarget = 0;
};

// Client to server: the restyle chosen.
class TPrMsgAskFormatting : public GUtMsgT<TPrMsgAskFormatting, 11456>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iTarget = 0;
    int m_iFormattingType = 0;
};

// Server to client: 0 the restyle succeeded, with its type.
class TPrMsgResultFormatting : public GUtMsgT<TPrMsgResultFormatting, 11457>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iResult = 0;
    int m_iFormattingType = 0;
};

// Server to client: open the money-bank screen with a text.
class TPrMsgOpenMoneyBank : public GUtMsgT<TPrMsgOpenMoneyBank, 11458>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    GUtString m_sText;
};

// Client to server: money to deposit (0 to 999999999).
class TPrMsgAskDeposit : public GUtMsgT<TPrMsgAskDeposit, 11459>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iAmount = 0;
};

// Server to client: an empty text is a failure, whatever the numbers.
class TPrMsgDepositResult : public GUtMsgT<TPrMsgDepositResult, 11460>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    GUtString m_sText;
    int m_iAmount = 0;
    int m_iFrom = 0;
    int m_iTo = 0;
};

// Client to server: money to withdraw (0 to 999999999).
class TPrMsgAskWithdraw : public GUtMsgT<TPrMsgAskWithdraw, 11461>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iAmount = 0;
};

// Server to client: an empty text is a failure, whatever the numbers.
class TPrMsgWithdrawResult : public GUtMsgT<TPrMsgWithdrawResult, 11462>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    GUtString m_sText;
    int m_iAmount = 0;
    int m_iFrom = 0;
    int m_iTo = 0;
};

// Client to server: ask for the login-bonus state once the own player exists.
class TPrMsgRefleshLoginBonus : public GUtMsgT<TPrMsgRefleshLoginBonus, 11463>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iAccountID = 0;
};

// Server to client: non-zero shows the robot function bar's login-bonus button.
class TPrMsgRefleshLoginBonusResult : public GUtMsgT<TPrMsgRefleshLoginBonusResult, 11464>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iValue = 0;
};

// Client to server: ask for the login-bonus state.
class TPrMsgAskLoginBonus : public GUtMsgT<TPrMsgAskLoginBonus, 11465>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iAppearanceValue = 0;
};

// Server to client: the two values for the login bonus screen.
class TPrMsgAskLoginBonusResult : public GUtMsgT<TPrMsgAskLoginBonusResult, 11466>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iValue1 = 0;
    int m_iValue2 = 0;
};

// Client to server: collect the login bonus.
class TPrMsgReceiveLoginBonus : public GUtMsgT<TPrMsgReceiveLoginBonus, 11467>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iAppearanceValue = 0;
};

// Server to client: the two values for the login bonus screen.
class TPrMsgReceiveLoginBonusResult : public GUtMsgT<TPrMsgReceiveLoginBonusResult, 11468>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iValue1 = 0;
    int m_iValue2 = 0;
};

// Server to client: open the synthesis screen.
class TPrMsgOpenSynthesis : public GUtMsgT<TPrMsgOpenSynthesis, 11469>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iValue = 0;
};

// Client to server: the two values of the synthesis screen's confirmation. It shares 11470 and its
// counters with TPrMsgResultSynthesis; the client's factory knows only the result.
class TPrMsgAskSynthesis : public GUtMsgT<TPrMsgOpenSynthesis, 11470>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iParam1 = 0;
    int m_iParam2 = 0;
};

// Server to client: the synthesis result and the own player's new PC-only attribute 7.
class TPrMsgResultSynthesis : public GUtMsgT<TPrMsgOpenSynthesis, 11470>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iResult = 0;
    int m_iAttr7 = 0;
};

// Client to server: switch between human and robot form.
class TPrMsgAskRobotSwitch : public GUtMsgT<TPrMsgReviveResult, 11475>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);
};

// Client to server: put an item on; the kind is 1 for item kinds up to 84.
class TPrMsgWearEquipment : public GUtMsgT<TPrMsgWearEquipment, 11476>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iEquipKind = 0;
    int m_iItemID = 0;
    int m_iItemNo = 0;
};

// Client to server: the avatar's pose state.
class TPrMsgChangePoseState : public GUtMsgT<TPrMsgChangePoseState, 11477>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iPoseState = 0;
};

// Client to server: go to the housing region chosen.
class TPrMsgAskGotoHouseRgn : public GUtMsgT<TPrMsgAskGotoHouseRgn, 11478>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iHouseRgnID = 0;
};

// Client to server: switch between equipment and fashion display.
class TPrMsgAskFashionSwitch : public GUtMsgT<TPrMsgReviveResult, 11479>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);
};

// Client to server: sent once after the own player's avatar is created.
class TMegGetData : public GUtMsgT<TMegGetData, 14226>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iBasicAttr0 = 0;
};

// Server to client: the creatures to create. A repeated id or pet id keeps its first entry.
class TPrMsgBatchCreateCreature : public GUtMsgT<TPrMsgBatchCreateCreature, 11390, 8192>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    std::set<int> m_setPlayer;
    std::set<int> m_setMonster;
    std::set<int> m_setNPC;
    // Pet object id to its owner's object id.
    std::map<int, int> m_mapPet;
};

// Server to client: the creatures to remove.
class TPrMsgBatchDeleteCreature : public GUtMsgT<TPrMsgBatchDeleteCreature, 11391, 8192>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    std::set<int> m_setPlayer;
    std::set<int> m_setMonster;
    std::set<int> m_setNPC;
    std::set<int> m_setPet;
};

// What the own player lost and gained in one event. Item numbers are unsigned keys; counts of one item
// number add up, saturating at the limits of a 32-bit count. The texts never travel.
class TPrGainLossRecord
{
  public:
    void AddLostItem(uint32_t uItemNo, int iCount);
    void AddGotItem(uint32_t uItemNo, int iCount);
    void AddLostMoney(int iAmount);
    void AddGotMoney(int iAmount);
    // Replaces, not adds; the other experience keeps its value.
    void SetExp(bool bRobot, int iExp);
    void AddText(const GUtString& sText);
    void ClearTexts();

    int m_iLostMoney = 0;
    int m_iGotMoney = 0;
    int m_iExp = 0;
    int m_iRobotExp = 0;
    std::map<uint32_t, int> m_mapLostItems;
    std::map<uint32_t, int> m_mapGotItems;
    std::list<GUtString> m_lstTexts;
};

// Server to client: the report of a gain-and-loss event.
class TPrMsgNotifyItemRecord : public GUtMsgT<TPrMsgNotifyItemRecord, 11421, 512>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    TPrGainLossRecord m_Record;
};

// Server to client: the answer of the older-player search. The count field can carry up to 15 but
// only ten entries are kept; the rest are read and dropped, and the count then reads 10.
class TPrMsgOldPlayerDataList : public GUtMsgT<TPrMsgOldPlayerDataList, 11430, 1024>
{
  public:
    enum
    {
        kMaxEntries = 10,
        kCountBits = 4,
        // The program-wide width of a job index.
        kJobBits = 8,
    };
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iCount = 0;
    int m_aiOID[kMaxEntries] = {};
    GUtString m_asName[kMaxEntries];
    int m_aiLevel[kMaxEntries] = {};
    int m_aiJob[kMaxEntries] = {};
};

// Cool-down timers per skill id (11445) or per cool-down group id (11446): timer length in seconds and
// a value kept beside it. At most 200 entries travel, the first by key.
template <class T, int ID> class TPrMsgRecastTimeT : public GUtMsgT<T, ID, 32768>
{
  public:
    enum
    {
        kMaxEntries = 200,
    };
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    std::map<int, std::pair<float, float>> m_mapRecast;
};

class TPrMsgSubLoadSkillRecastTime : public TPrMsgRecastTimeT<TPrMsgSubLoadSkillRecastTime, 11445>
{
};

class TPrMsgSubLoadItemRecastTime : public TPrMsgRecastTimeT<TPrMsgSubLoadItemRecastTime, 11446>
{
};

// Server to client: the robot forms the form change screen offers, form type to two values. At most as
// many entries as the robot-form table has rows travel, the first by form type.
class TPrMsgOpenChangeFormUI : public GUtMsgT<TPrMsgOpenChangeFormUI, 11447, 32768>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);
    // Rows of the common data's robot-form table; 0 without one.
    static int MaxForms();

    std::map<int, std::pair<int, float>> m_mapForm;
};

// Both ways: a player's position and facing (16 sectors of 22.5 degrees), and its pet's. Positions travel
// as whole units with offsets: x and y + 9000 in 16 bits, z + 3000 in 14 bits.
class TPrMsgPlayerPosFace : public GUtMsgT<TPrMsgPlayerPosFace, 11474>
{
  public:
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A>
    void Fields(A& a);

    int m_iOID = 0;
    int m_iSpaceID = 0;
    BOOL m_bStateFlag = FALSE;
    BOOL m_bHasPos = TRUE;
    float m_vPos[3] = {0, 0, 0};
    int m_iDir = 0;
    BOOL m_bHasPetPos = FALSE;
    float m_vPetPos[3] = {0, 0, 0};
    int m_iPetDir = 0;
};

// Registers one factory entry for each of the 42 messages the client receives.
void TPrRegisterPlayerMsgs(GUtSerializableFactory& factory);
