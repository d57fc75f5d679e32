#pragma once
// The client's common data: configuration, game options, login values handed between stages, the
// shared data tables and the objects that outlive a stage. One instance, reached through g_pCommonData.
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Brookfen/Social/TCtChatFilter.h"
#include "Brookfen/Creature/TCtCreatureSoundTable.h"
#include "Brookfen/Social/TGdGuildLevelTable.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Creature/TPrPoseTable.h"
#include "Brookfen/Creature/TRgGlobalMonsterTable.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "KLib/Utility/GUtTypes.h"

class MSnUniverse;
class TCtGameUiSystem;
class TEventContentTable;
class TIsItemExtInfo;
class TPtPetTable;
class TSynthesisInfo;
namespace Quest
{
class CCtQuestDefinition;
class CFileTable;
class CUnloadQuestTable;
} // namespace Quest

// ---------------------------------------------------------------------------------------------------------
// Text, tip and progression tables.

class TGsStringTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    GUtString m_sText;
};

class TGsStringTable : public GUtTableLoader
{
  public:
    TGsStringTable() : GUtTableLoader(FALSE) { SetCellCount(2); }
    GUtTableEntry* CreateEntry() override;
    // The row's text, or the empty text when there is no such row; returns sOut.
    GUtString& GetString(GUtString& sOut, int iID) const;
};

// House item state strings: one shared instance, loaded when first asked for.
class THsItemStateStrTable : public TGsStringTable
{
  public:
    THsItemStateStrTable();
};
THsItemStateStrTable* GetItemStateStrTable();

class TCtFAQTopicTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    GUtString m_sText;
};

class TCtFAQTopicTable : public GUtTableLoader
{
  public:
    TCtFAQTopicTable() : GUtTableLoader(FALSE) { SetCellCount(2); }
    GUtTableEntry* CreateEntry() override;
};

class TCtFAQDocTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    GUtString m_sText;
};

class TCtFAQDocTable : public GUtTableLoader
{
  public:
    TCtFAQDocTable() : GUtTableLoader(FALSE) { SetCellCount(2); }
    GUtTableEntry* CreateEntry() override;
};

class TCtLoadingTipTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    GUtString m_sText;
};

class TCtLoadingTipTable : public GUtTableLoader
{
  public:
    TCtLoadingTipTable() : GUtTableLoader(FALSE) { SetCellCount(2); }
    GUtTableEntry* CreateEntry() override;
};

class TCtNewPlayerTipTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        TEXT_COUNT = 13,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    std::deque<GUtString> m_saText;
};

class TCtNewPlayerTipTable : public GUtTableLoader
{
  public:
    TCtNewPlayerTipTable() : GUtTableLoader(FALSE) { SetCellCount(14); }
    GUtTableEntry* CreateEntry() override;
};

class TCtAutoTipTable1Entry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    GUtString m_sText;
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    std::set<int> m_setValue;
};

class TCtAutoTipTable1 : public GUtTableLoader
{
  public:
    TCtAutoTipTable1() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override;
};

class TCtAutoTipTable2Entry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    std::set<int> m_setValue;
};

class TCtAutoTipTable2 : public GUtTableLoader
{
  public:
    TCtAutoTipTable2() : GUtTableLoader(FALSE) {}
    GUtTableEntry* CreateEntry() override;
};

class TLoadingImageTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    GUtString GetFileName() const { return m_sFileName; }
    int IsInLevelRange(int iLevel) const { return (m_iMinLevel <= iLevel && iLevel <= m_iMaxLevel) ? 1 : 0; }
    int m_iMinLevel = 0;
    int m_iMaxLevel = 0;
    GUtString m_sFileName;
};

class TLoadingImageTable : public GUtTableLoader
{
  public:
    TLoadingImageTable() : GUtTableLoader(FALSE) { SetCellCount(4); }
    GUtTableEntry* CreateEntry() override;
};

class TFmFameTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    int m_iFamePoint = 0;
};

class TFmFameTable : public GUtTableLoader
{
  public:
    TFmFameTable() : GUtTableLoader(FALSE) { SetCellCount(1); }
    GUtTableEntry* CreateEntry() override;
};

class TLpLevelPointTable1Entry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    // The highest row id read by any table of this kind since the program started.
    static int GetMaxLevel() { return s_iMaxLevel; }
    int m_iValue1 = 0;
    int m_iValue2 = 0;

  private:
    static int s_iMaxLevel;
};

class TLpLevelPointTable1 : public GUtTableLoader
{
  public:
    TLpLevelPointTable1() : GUtTableLoader(FALSE) { SetCellCount(3); }
    GUtTableEntry* CreateEntry() override;
};

class TLpLevelPointTable2Entry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    int m_iValue = 0;
};

class TLpLevelPointTable2 : public GUtTableLoader
{
  public:
    TLpLevelPointTable2() : GUtTableLoader(FALSE) { SetCellCount(2); }
    GUtTableEntry* CreateEntry() override;
};

class TRfRefineTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        LEVEL_COUNT = 21,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    // The value for refine level 0 to 20; 0 for any other level.
    int GetLevelValue(int iLevel) const
    {
        return (iLevel >= 0 && iLevel < LEVEL_COUNT) ? m_iaLevelValue[iLevel] : 0;
    }
    int m_iaLevelValue[LEVEL_COUNT] = {};
    int m_iaLevelValue2[LEVEL_COUNT] = {};
};

class TRfRefineTable : public GUtTableLoader
{
  public:
    TRfRefineTable() : GUtTableLoader(FALSE) { SetCellCount(43); }
    GUtTableEntry* CreateEntry() override;
    // An item refines while its level is below the maximum; only levels 0 to 20 are kept.
    void SetMaxLevel(int iLevel)
    {
        if (iLevel >= 0 && iLevel < TRfRefineTableEntry::LEVEL_COUNT)
            m_iMaxRefineLevel = iLevel;
    }
    int GetMaxLevel() const { return m_iMaxRefineLevel; }
    int m_iMaxRefineLevel = 0;
};

class TJcJobCTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        VALUE_COUNT = 10,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    float m_faValue[VALUE_COUNT] = {};
};

class TJcJobCTable : public GUtTableLoader
{
  public:
    TJcJobCTable() : GUtTableLoader(FALSE) { SetCellCount(10); }
    GUtTableEntry* CreateEntry() override;
};

class TRgJWAspdTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        VALUE_COUNT = 16,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    // A column outside 0 to 15 reads 0.
    int GetValue(int iColumn) const
    {
        return (iColumn >= 0 && iColumn < VALUE_COUNT) ? m_iaValue[iColumn] : 0;
    }
    int m_iaValue[VALUE_COUNT] = {};
};

class TRgJWAspdTable : public GUtTableLoader
{
  public:
    TRgJWAspdTable() : GUtTableLoader(FALSE) { SetCellCount(16); }
    GUtTableEntry* CreateEntry() override;
};

class TRgJWAttackCountTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        VALUE_COUNT = 16,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    // A column outside 0 to 15 reads 0.
    float GetValue(int iColumn) const
    {
        return (iColumn >= 0 && iColumn < VALUE_COUNT) ? m_faValue[iColumn] : 0.0f;
    }
    float m_faValue[VALUE_COUNT] = {};
};

class TRgJWAttackCountTable : public GUtTableLoader
{
  public:
    TRgJWAttackCountTable() : GUtTableLoader(FALSE) { SetCellCount(16); }
    GUtTableEntry* CreateEntry() override;
};

class TElementalEffectTableEntry : public GUtTableEntry
{
  public:
    enum
    {
        VALUE_COUNT = 8,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    int m_iaValue[VALUE_COUNT] = {};
};

class TElementalEffectTable : public GUtTableLoader
{
  public:
    TElementalEffectTable() : GUtTableLoader(FALSE) { SetCellCount(9); }
    GUtTableEntry* CreateEntry() override;
};

class TRobotFormEntry : public GUtTableEntry
{
  public:
    enum
    {
        FLOAT_COUNT = 6,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    // Rate k (0 to 5) of the six basic attributes per robot level; 0 outside.
    float GetAttrRate(int k) const { return k >= 0 && k < FLOAT_COUNT ? m_faValue[k] : 0.0f; }
    GUtString m_sName;
    GUtString m_sText;
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    int m_iValue4 = 0;
    int m_iValue5 = 0;
    float m_faValue[FLOAT_COUNT] = {};
};

class TRobotFormTable : public GUtTableLoader
{
  public:
    TRobotFormTable() : GUtTableLoader(FALSE) { SetCellCount(14); }
    GUtTableEntry* CreateEntry() override;
};

class TFormCaptionEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;
    GUtString m_sText1;
    GUtString m_sText2;
};

class TFormCaptionTable : public GUtTableLoader
{
  public:
    TFormCaptionTable() : GUtTableLoader(FALSE) { SetCellCount(3); }
    GUtTableEntry* CreateEntry() override;
};

// ---------------------------------------------------------------------------------------------------------

// Twenty emotion hot keys: 0 to 9 Alt with a digit, 10 to 19 Ctrl with a digit. Callers keep the slot
// index within 0 to 19.
struct TCtEMHotKeySet
{
    enum
    {
        KEY_COUNT = 20,
    };
    int GetPoseID(int i) const { return m_iPoseID[i]; }
    int GetBubble(int i) const { return m_iBubble[i]; }
    const GUtString& GetPhrase(int i) const { return m_sPhrase[i]; }
    void SetPoseID(int i, int iValue) { m_iPoseID[i] = iValue; }
    void SetBubble(int i, int iValue) { m_iBubble[i] = iValue; }
    void SetPhrase(int i, const GUtString& s) { m_sPhrase[i] = s; }
    // Alt with a digit sends slot 0 to 9, Ctrl with a digit slot 10 to 19, through the game stage's chat
    // system (the first value is the emotion, the second the motion). 1 when Alt or Ctrl is down (another
    // key then sends nothing); 0 without either, or without a chat system.
    int OnHotKey(int iKey);

    int m_iPoseID[KEY_COUNT] = {};
    int m_iBubble[KEY_COUNT] = {};
    GUtString m_sPhrase[KEY_COUNT];
};

class TCtCommonData
{
  public:
    enum
    {
        OTHER_CHAR_COUNT = 5,
        EFFECT_SWITCH_COUNT = 7,
        DISPLAY_SWITCH_COUNT = 7,
        // Display switches read by the creatures: EM_BUBBLE and MSG_BUBBLE.
        DISPLAY_EM_BUBBLE = 3,
        DISPLAY_MSG_BUBBLE = 4,
        CHAT_CHANNEL_COUNT = 4,
        REFINE_TABLE_COUNT = 4,
        JOB_TABLE_COUNT = 2,
        CREATURE_SOUND_TABLE_COUNT = 3,
        ELEMENTAL_TABLE_COUNT = 3,
    };

    TCtCommonData();
    virtual ~TCtCommonData();
    TCtCommonData(const TCtCommonData&) = delete;
    TCtCommonData& operator=(const TCtCommonData&) = delete;

    // Client configuration file (path without extension: "bcf" is preferred to "cfg").
    BOOL _LoadConfiguration(const GUtString& sPath);

    // Game option file.
    BOOL LoadGameOptionCfg();
    void _InitGameOption();
    BOOL SetResolution(int iWidth, int iHeight);
    void SaveGameOptionCfg();
    void SaveSelectCharIndex();
    int GetSelectCharIndex();

    // Lookups; rows stay owned by their tables.
    TSnSceneFNTableEntry* GetSceneFNEntry(int iRegionID) const;
    TGdGuildLevelTableEntry* GetGuildLevelEntry(int iLevel) const;
    TElementalEffectTable* GetElementalEffectTable(int iIndex) const;
    TRobotFormTable* GetRobotFormTable() const { return m_pRobotFormTable; }
    const TIsItemTable& GetItemTable() const { return m_ItemTable; }
    TFormCaptionTable* GetFormCaptionTable() const { return m_pFormCaptionTable; }
    TIsFormattingTable* GetFormattingTable() const { return m_pFormattingTable; }
    TRobotFormEntry* GetRobotFormEntry(const int& iID) const;
    TFormCaptionEntry* GetFormCaptionEntry(const int& iID) const;
    TIsFormattingTableEntry* GetFormattingEntry(const int& iID) const;
    TIsLoginBonusTableEntry* GetLoginBonusEntry(const int& iID) const;
    int GetJobWeaponAttackSpeed(bool bRobot, int iJobID, int iColumn) const;
    float GetJobWeaponAttackCount(bool bRobot, int iJobID, int iColumn) const;
    GUtString GetRandomLoadingImage();
    void SetLoadingImageLevel(int iLevel) { m_iLoadingImageLevel = iLevel; }
    int GetChatChannelSwitch(int iIndex) const;
    void SetChatChannelSwitch(int iIndex, int iValue);
    void LoadChatChannelSwitch();
    void SaveChatChannelSwitch();
    int IsLoginBonusRefreshed() const { return m_bLoginBonusRefreshed; }
    void SetLoginBonusRefreshed(int bRefreshed) { m_bLoginBonusRefreshed = bRefreshed; }
    void SetUniverse(MSnUniverse* pUniverse);
    MSnUniverse* TakeUniverse();
    int ClearIMMessageLists();
    BOOL HasIMMessageList(int iID) const { return m_IMMessageLists.Find(iID) != nullptr; }
    GUtLList* GetIMMessageList(int iID) const { return m_IMMessageLists.Find(iID); }
    int AddIMMessageList(int iID, GUtLList* pList);
    std::map<int, Quest::CCtQuestDefinition*>& GetDramaMap() { return m_DramaMap; }

    void ReleaseJobWeaponTables();

    // Data loading: the whole sequence once at start-up, and one loader per table (paths without
    // extension). Each loader logs its own failure.
    BOOL LoadCommonData();
    BOOL _LoadItemTable(const GUtString& sPath);
    BOOL _LoadJobCTable(const GUtString& sPath);
    BOOL _LoadItemNoteConfig(const GUtString& sPath);
    BOOL _LoadSceneFNTable(const GUtString& sPath);
    BOOL _LoadLevelPointTable(const GUtString& sPath);
    BOOL _LoadFAQTable(const GUtString& sPath);
    BOOL _LoadRefineTable(const GUtString& sPath);
    BOOL _LoadFameTable(const GUtString& sPath);
    BOOL _LoadPetTable(const GUtString& sPath);
    BOOL _LoadPoseStateTable(const GUtString& sPath);
    BOOL _LoadPoseSFXTable(const GUtString& sPath);
    BOOL _LoadGMonsterTable(const GUtString& sPath);
    BOOL _LoadGNPCTable(const GUtString& sPath);
    BOOL _LoadEMTable(const GUtString& sPath);
    BOOL _LoadCreatureSoundTable(const GUtString& sPath);
    BOOL _LoadSaleListTable(const GUtString& sPath);
    BOOL _LoadRecycleListTable(const GUtString& sPath);
    BOOL _LoadLimitationItemTable(const GUtString& sPath);
    BOOL _LoadNewPlayerTipTable(const GUtString& sPath);
    BOOL LoadGuildLevelTable(const GUtString& sPath);
    BOOL LoadElementalEffectTable(const GUtString& sPath);
    BOOL LoadRobotFormTable(const GUtString& sPath);
    BOOL LoadFormCaptionTable(const GUtString& sPath);
    BOOL LoadLoadingImageTable(const GUtString& sPath);
    BOOL LoadJobWeaponAttackSpeedTable(const GUtString& sPath);
    BOOL LoadFormattingTable(const GUtString& sPath);
    BOOL LoadLoginBonusTable(const GUtString& sPath);
    BOOL _LoadLoadingTipTable(const GUtString& sPath);
    BOOL _LoadGPSDefaultNoteConfig(const GUtString& sPath);
    void _LoadGPSNoteConfig(const GUtString& sPath);
    BOOL _LoadItemExtInfo(const char* pFolder);
    BOOL _LoadSynthesisInfo(const char* pFolder);
    void ClearJobWeaponTables();

    // Event tables, the event system script and the quest and event dramas.
    BOOL _LoadEventTable(const GUtString& sPath);
    BOOL _LoadEventScript(const GUtString& sPath);
    BOOL _LoadQuestDrama();
    BOOL _LoadEventDrama();
    Quest::CCtQuestDefinition* GetQuestDrama(int iQuestID) const;

    // Quest texts; failures are logged only.
    void _LoadQuestTable(const GUtString& sPath, Quest::CFileTable* pFileTable);
    void _LoadQuestTextFile(const GUtString& sPath);
    void _LoadUnloadQuestTable(const GUtString& sPath, Quest::CUnloadQuestTable* pTable);
    GUtString GetQuestMarkEffect(int iKind, BOOL bFlag) const;

    // User configuration: emotion hot keys, function-key slots, screen positions.
    BOOL LoadUserConfig(const GUtString& sPath);
    BOOL _SetEMHotKey(GUtConfiguration* pCfg, TCtEMHotKeySet* pSet);
    BOOL _InitEMHotKey(BOOL bUseDefaults);
    void _InitFunctionKeys();
    void SaveEMHotKey();
    void ResetEMHotKey();
    void SetUIPosition(const GUtString& sLabel, int iX, int iY);
    BOOL GetUIPosition(const GUtString& sLabel, int& iX, int& iY);
    void SetWindowPosition(GUtConfiguration* pCfg, const GUtString& sLabel, int iX, int iY, int iAnchor);
    BOOL GetWindowPosition(GUtConfiguration* pCfg, const GUtString& sLabel, int& iX, int& iY, int& iAnchor);
    void GetItemNameColor(int iNameRank, int& iR, int& iG, int& iB, int iMode) const;

    // Login values.
    int m_iLastGatewayIndex;
    int m_bReturnToSelect;
    int m_bReturningToSelect;
    GUtString m_sAccount;
    GUtString m_sPassword;
    GUtString m_sLoginAddress;
    GUtString m_sSecondLoginAddress;
    GUtString m_sLoginPort;
    GUtString m_sGatewayName;
    int m_iItemCardButton;
    GUtString m_sRegionAddress;
    int m_iRegionPort;
    int m_iRegionID;
    int m_iAccountID;
    int m_iOID;
    int m_iSessionKey;
    GUtString m_sName;
    int m_iaOtherCharOID[OTHER_CHAR_COUNT];
    GUtString m_saOtherCharName[OTHER_CHAR_COUNT];

    // Game options.
    int m_iFullScreen;
    int m_iSoftMouse;
    int m_iPerfType;
    int m_iForce2DSound;
    int m_iSpecular;
    int m_iReflection;
    int m_iaEffectSwitch[EFFECT_SWITCH_COUNT];
    int m_iaDisplaySwitch[DISPLAY_SWITCH_COUNT];
    float m_fFontScale;
    float m_fParticleScale;
    int m_iShadow;
    float m_fBGMVolume;
    float m_fSEVolume;
    float m_fEnviVolume;
    int m_iLoadMode;
    float m_fCameraDistance;
    float m_fCameraDistanceRobot;
    float m_faCameraDistance[2];
    // The 3D control's camera turn, kept for the next game stage.
    float m_fCameraYaw = 0.0f;

    // Tables and data held by value.
    PoseStateInfo m_PoseStateInfo;
    PoseSFXInfo m_PoseSFXInfo;
    TIsItemTable m_ItemTable;
    TJcJobCTable m_JobCTable[JOB_TABLE_COUNT];
    TSnSceneFNTable m_SceneFNTable;
    TCtItemNoteTable m_ItemNoteTable;
    TIsSaleListTable m_SaleListTable;
    TIsRecycleListTable m_RecycleListTable;
    TIsLimitationItemTable m_LimitationItemTable;
    TPrPoseNameTable m_PoseNameTable;
    TPrEMBubbleTable m_EMBubbleTable;
    TLpLevelPointTable1 m_LevelPointTable1;
    TLpLevelPointTable2 m_LevelPointTable2;
    TCtFAQTopicTable m_FAQTopicTable;
    TCtFAQDocTable m_FAQDocTable;
    TRfRefineTable m_RefineTable[REFINE_TABLE_COUNT];
    TFmFameTable m_FameTable;
    TPtPetTable* m_pPetTable;
    TCtLoadingTipTable m_LoadingTipTable;
    std::map<int, GUtString> m_QuestSentences;
    std::map<int, GUtString> m_QuestPatterns;
    std::map<int, std::pair<float, float>> m_QuestGuides;
    std::map<int, Quest::CCtQuestDefinition*> m_DramaMap;
    std::map<int, std::set<Quest::CCtQuestDefinition*>> m_RegionDramaMap;
    std::map<int, GUtString> m_QuestEffectNames;
    std::set<int> m_UnloadQuestIDs;
    TIsItemExtInfo* m_pItemExtInfo;
    GUtConfiguration m_GPSDefaultNote;
    GUtConfiguration m_GPSNote;
    GUtConfiguration m_UserConfig;
    GUtConfiguration m_DefaultUserConfig;
    GUtConfiguration m_GameOption;
    TCtCreatureSoundTable m_CreatureSoundTable[CREATURE_SOUND_TABLE_COUNT];
    TCtNewPlayerTipTable m_NewPlayerTipTable;
    TCtEMHotKeySet m_EMHotKey;
    TCtEMHotKeySet m_EMHotKeyDefault;
    TRgGlobalMonsterTable m_GlobalMonsterTable;
    TRgGlobalNPCTable m_GlobalNPCTable;

    // Objects kept between stages.
    GUtSafePtrMap<int, GUtLList> m_IMMessageLists;
    std::deque<GUtString> m_ChatHistory1;
    std::deque<GUtString> m_ChatHistory2;
    TCtGameUiSystem* m_pGameUiSystem;
    int m_iCharListCounter;
    int m_iSelectCharIndex;
    int m_iaChatChannelSwitch[CHAT_CHANNEL_COUNT];
    TEventContentTable* m_pEventContentTable;
    TGsStringTable* m_pEventStringTable;
    TCtChatFilter m_BadWordFilter;
    int m_bHouseLimitShown;
    GUtString m_sHelpURL;
    // The scene-loading switch the game stage passes on when it loads scenes; "-loadall" clears it.
    int m_iSceneLoading = 0;
    GUtString m_sCashURL;
    int m_iWindowPosX;
    int m_iWindowPosY;
    MSnUniverse* m_pUniverse;
    TGdGuildLevelTable m_GuildLevelTable;

    // Tables made by the late loaders.
    TElementalEffectTable* m_ElementalEffectTable[ELEMENTAL_TABLE_COUNT];
    TRobotFormTable* m_pRobotFormTable;
    TFormCaptionTable* m_pFormCaptionTable;
    TLoadingImageTable* m_pLoadingImageTable;
    int m_iLastLoadingImageID;
    int m_iLoadingImageLevel;
    TRgJWAspdTable* m_pJWAspdTable[JOB_TABLE_COUNT];
    TRgJWAttackCountTable* m_pJWAttackCountTable[JOB_TABLE_COUNT];
    TIsFormattingTable* m_pFormattingTable;
    TIsLoginBonusTable* m_pLoginBonusTable;
    int m_bLoginBonusRefreshed;
    TSynthesisInfo* m_pSynthesisInfo;
};

extern TCtCommonData* g_pCommonData;

// Screen size and layout class, and the standard UI font faces (code page 932 text).
extern int g_iResolutionX;
extern int g_iResolutionY;
extern int g_iResolutionType;
extern GUtString g_sStandardFont1;
extern GUtString g_sStandardFont2;

// Fixed folders of the settings files and the shared table files.
extern const GUtString g_sConfigFolder;
extern const GUtString g_sTableFolder;

// The per-player configuration file's name is built from account and character names that come from the
// player or the server. TCtSafeFileName makes one file-name component of such a name: separators, the
// drive colon, control bytes, the characters Windows names never hold, '%' and a leading '.' become %XX,
// so ordinary names keep their file. TCtIsSafeFileName tells whether a name is such a component.
enum
{
    kMaxSafeFileNameLength = 200,
};
GUtString TCtSafeFileName(const GUtString& sName);
BOOL TCtIsSafeFileName(const GUtString& sName);
