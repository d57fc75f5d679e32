/*
 * Holds the data the whole client shares: the connection settings, the player's options and the
 * game tables with their lookups. _LoadConfiguration reads the client configuration;
 * LoadGameOptionCfg parses the options into m_GameOption and copies them to members, and
 * SaveGameOptionCfg writes the members back into that same object before saving it. The lookups
 * check ids, indexes and table pointers and answer null, 0 or an empty text when something is
 * absent. The second half turns table rows into entry fields, one _UpdateByString per entry type.
 * Most heap tables are owned here and freed in the destructor.
 */
#include "Brookfen/Data/TCtCommonData.h"

#include <memory>
#include <new>
#include <vector>

#include "Brookfen/Event/TEventContentTable.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMainWindow.h"
#include "Brookfen/Data/TCtTableCell.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "Brookfen/Item/TSynthesisTable.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTrap.h"
#include "WLib/MSnUniverse.h"
#include "Platform/PfDisplay.h"

// Null until the common data exists; the free accessors test it on each call.
TCtCommonData* g_pCommonData = nullptr;

int g_iResolutionX = 800;
int g_iResolutionY = 600;
int g_iResolutionType = 1;
GUtString g_sStandardFont1("\x8D\xD7\x96\xBE\xE9\x93");
GUtString g_sStandardFont2("\x95\x57\x9E\xB2\xE9\x93");

// Both folders are relative to the working directory and end in a separator, so a file name is
// simply appended.
const GUtString g_sConfigFolder(".\\config\\");
const GUtString g_sTableFolder(".\\data\\table\\");

namespace
{
// Face set for both standard fonts whatever the option file names.
const char* const kGameOptionFont = "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";

// The order ties each label to the same index of m_iaEffectSwitch, for loading and saving alike;
// moving a label alone would move its setting to another switch.
const char* const kEffectLabels[TCtCommonData::EFFECT_SWITCH_COUNT] = {
    "EFFECT_SHINE", "EFFECT_FIGHT", "EFFECT_ITEM",        "EFFECT_PLAYER",
    "EFFECT_LOD",   "EFFECT_FOG",   "EFFECT_VIDEOMEMORY",
};
const char* const kDisplayLabels[TCtCommonData::DISPLAY_SWITCH_COUNT] = {
    "SE_SWITCH", "BGM_SWITCH", "ENVI_SWITCH", "EM_BUBBLE", "MSG_BUBBLE", "DAMAGE", "OBJ_OPAQUE",
};
const char* const kCameraLabels[2] = {"CAMERA_DISTANCE", "CAMERA_DISTANCE_ROBOT"};

// The crash information field holds at most this many bytes.
const int kMaxCrashInfo = 1023;

// Deleting null does nothing, and the pointer ends up null, so this may be called again on the
// same pointer.
template <typename T> void DeleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}

// Texts cut to at most iMax bytes without splitting a two-byte character.
GUtString CutText(const GUtString& s, int iMax)
{
    const char* p = s.c_str();
    int n = 0;
    while (p[n])
    {
        // A byte of 0x80 or more counts together with the byte after it. With a limit of 1023 and
        // 1022 bytes taken, a two-byte character would make 1024, so the text ends at 1022. A lone
        // high byte at the very end counts as one.
        const int iStep = (static_cast<unsigned char>(p[n]) >= 0x80 && p[n + 1]) ? 2 : 1;
        if (n + iStep > iMax)
            break;
        n += iStep;
    }
    return s.SubString(0, n);
}

void WipeText(GUtString& s)
{
    // volatile keeps the compiler from dropping writes to memory that is about to be given up. The
    // text is cleared in place before the new value is assigned.
    volatile char* p = const_cast<char*>(s.GetBuffer());
    for (int i = 0, n = s.Length(); i < n; ++i)
        p[i] = 0;
    s = GUtString();
}

// Pages for the embedded browser: web addresses only, never local files or scripts.
BOOL IsWebAddress(const GUtString& s)
{
    // The prefix must stand at position 0; an address further inside the text does not count.
    return s.FindSubString("http://", FALSE) == 0 || s.FindSubString("https://", FALSE) == 0;
}

GUtString FloatText(float f)
{
    return GUtString(f, "%f");
}

// A label the file lacks is added, so that no changed setting is lost.
void SetFirstValue(GUtConfiguration& cfg, const char* pLabel, const GUtString& sValue)
{
    // SetParameter names no label and writes to the one FindLabel has selected, so these calls
    // must stay in this order.
    cfg.AddLabel(pLabel);
    cfg.FindLabel(pLabel);
    cfg.SetParameter(0, sValue);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

TCtCommonData::TCtCommonData()
    : m_iLastGatewayIndex(-1), m_bReturnToSelect(0), m_bReturningToSelect(0), m_iItemCardButton(1),
      m_iRegionPort(0), m_iRegionID(0), m_iAccountID(0), m_iOID(0), m_iSessionKey(0), m_iFullScreen(0),
      m_iSoftMouse(0), m_iPerfType(1), m_iForce2DSound(0), m_iSpecular(1), m_iReflection(1),
      m_fFontScale(1.0f), m_fParticleScale(1.0f), m_iShadow(2), m_fBGMVolume(0.9f), m_fSEVolume(1.0f),
      m_fEnviVolume(1.0f), m_iLoadMode(0), m_fCameraDistance(500.0f), m_fCameraDistanceRobot(700.0f),
      m_pPetTable(nullptr), m_pItemExtInfo(nullptr), m_GPSDefaultNote(TRUE), m_GPSNote(TRUE),
      m_UserConfig(TRUE), m_DefaultUserConfig(TRUE), m_GameOption(TRUE), m_IMMessageLists(TRUE),
      m_pGameUiSystem(nullptr), m_iCharListCounter(0), m_iSelectCharIndex(-1), m_pEventContentTable(nullptr),
      m_pEventStringTable(nullptr), m_bHouseLimitShown(0), m_iWindowPosX(0), m_iWindowPosY(0),
      m_pUniverse(nullptr), m_pRobotFormTable(nullptr), m_pFormCaptionTable(nullptr),
      m_pLoadingImageTable(nullptr), m_iLastLoadingImageID(0), m_iLoadingImageLevel(1),
      m_pFormattingTable(nullptr), m_pLoginBonusTable(nullptr), m_bLoginBonusRefreshed(0),
      m_pSynthesisInfo(nullptr)
{
    // Plain arrays have no entry in the initialiser list and would hold random values. The pointer
    // arrays matter most, because the destructor deletes whatever they hold.
    for (int i = 0; i < OTHER_CHAR_COUNT; ++i)
        m_iaOtherCharOID[i] = 0;
    for (int i = 0; i < EFFECT_SWITCH_COUNT; ++i)
        m_iaEffectSwitch[i] = 1;
    for (int i = 0; i < DISPLAY_SWITCH_COUNT; ++i)
        m_iaDisplaySwitch[i] = 1;
    m_faCameraDistance[0] = m_faCameraDistance[1] = 0.0f;
    for (int i = 0; i < CHAT_CHANNEL_COUNT; ++i)
        m_iaChatChannelSwitch[i] = 1;
    for (int i = 0; i < ELEMENTAL_TABLE_COUNT; ++i)
        m_ElementalEffectTable[i] = nullptr;
    for (int i = 0; i < JOB_TABLE_COUNT; ++i)
    {
        m_pJWAspdTable[i] = nullptr;
        m_pJWAttackCountTable[i] = nullptr;
    }
}

TCtCommonData::~TCtCommonData()
{
    // A global, yet freed here along with the members and left null afterwards.
    if (g_pAudioCenter)
        DeleteAndClear(g_pAudioCenter);
    DeleteAndClear(m_pUniverse);
    ClearIMMessageLists();
    DeleteAndClear(m_pGameUiSystem);
    DeleteAndClear(m_pPetTable);
    DeleteAndClear(m_pEventContentTable);
    DeleteAndClear(m_pEventStringTable);
    DeleteAndClear(m_pItemExtInfo);
    DeleteAndClear(m_pSynthesisInfo);
    // The entries belong to m_DramaMap and are deleted through it; m_RegionDramaMap is merely
    // cleared.
    for (auto& entry : m_DramaMap)
        delete entry.second;
    m_DramaMap.clear();
    m_RegionDramaMap.clear();
    m_UnloadQuestIDs.clear();
    for (int i = 0; i < ELEMENTAL_TABLE_COUNT; ++i)
        DeleteAndClear(m_ElementalEffectTable[i]);
    DeleteAndClear(m_pRobotFormTable);
    DeleteAndClear(m_pFormCaptionTable);
    DeleteAndClear(m_pLoadingImageTable);
    ReleaseJobWeaponTables();
    DeleteAndClear(m_pFormattingTable);
    DeleteAndClear(m_pLoginBonusTable);
    // The password does not outlive the object in freed memory.
    WipeText(m_sPassword);
}

// Leaves null pointers behind, so the attack lookups answer 0 afterwards and a second call does no
// harm.
void TCtCommonData::ReleaseJobWeaponTables()
{
    for (int i = 0; i < JOB_TABLE_COUNT; ++i)
    {
        DeleteAndClear(m_pJWAspdTable[i]);
        DeleteAndClear(m_pJWAttackCountTable[i]);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Client configuration file.

BOOL TCtCommonData::_LoadConfiguration(const GUtString& sPath)
{
    GUtConfiguration cfg(TRUE);
    // FALSE means that the file, LOGINADDRESS or LOGINPORT is missing; the other labels are
    // optional. Values read before the failure stay set, and those after it are not read.
    if (!cfg._Parse(sPath))
        return FALSE;

    if (const GUtString* p = cfg.GetParameter("SENDBACKINFO"))
        GUtTrap::SetInfo(CutText(*p, kMaxCrashInfo).c_str());

    if (const GUtString* p = cfg.GetParameter("LOGINADDRESS"))
        m_sLoginAddress = *p;
    else
    {
        debug_out.DisplayMsg(1, "TCtCommonData::_LoadConfiguration() ERROR !!",
                             "Couldn't find label \"LoginAddress\" ");
        return FALSE;
    }

    if (const GUtString* p = cfg.GetParameter("SECONDLOGINADDRESS"))
    {
        m_sSecondLoginAddress = *p;
        debug_out.DisplayMsg(0, "TCtCommonDataest::_LoadConfiguration()!!",
                             "Retrieve Second Login Address: %s", m_sSecondLoginAddress.c_str());
    }

    if (const GUtString* p = cfg.GetParameter("LOGINPORT"))
        m_sLoginPort = *p;
    else
    {
        debug_out.DisplayMsg(1, "TCtCommonData::_LoadConfiguration() ERROR !!",
                             "Couldn't find label \"LoginPort\" ");
        return FALSE;
    }

    if (const GUtString* p = cfg.GetParameter("ITEMCARDBUTTON"))
        m_iItemCardButton = p->ToInteger();
    const char* const kUrlLabels[2] = {"HELPURL", "CASHURL"};
    // Runs parallel to kUrlLabels. A refused address is logged and leaves the member as it was,
    // and the load still succeeds.
    GUtString* const psUrls[2] = {&m_sHelpURL, &m_sCashURL};
    for (int i = 0; i < 2; ++i)
        if (const GUtString* p = cfg.GetParameter(kUrlLabels[i]))
        {
            if (IsWebAddress(*p))
                *psUrls[i] = *p;
            else
                debug_out.DisplayMsg(1, "TCtCommonData::_LoadConfiguration() ERROR !!",
                                     "%s is not a web address: %s", kUrlLabels[i], p->c_str());
        }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Game options.

BOOL TCtCommonData::LoadGameOptionCfg()
{
    // Parsed into the member, not a local, because the save methods later change and write this
    // same object. On failure _InitGameOption is not run and the constructor's values stay in
    // force.
    if (!m_GameOption._Parse(g_sConfigFolder + "GameOption"))
    {
        debug_out.DisplayMsg(0, 1, "Create file",
                             "TCtCommonData::LoadGameOptionCfg() Can't find Game option config file.");
        return FALSE;
    }
    _InitGameOption();
    return TRUE;
}

// Missing labels are handled in two ways. Through missing() they are logged and the member keeps
// its value; through create() the label is added with a default, so that the next save writes it.
void TCtCommonData::_InitGameOption()
{
    GUtConfiguration& cfg = m_GameOption;
    const char* const pTitle = "TCtCommonData::_InitGameOption() ERROR !!";
    auto missing = [pTitle](const char* pText) { debug_out.DisplayMsg(1, pTitle, "%s", pText); };
    auto create = [&cfg](const char* pLabel, const GUtString& sValue)
    {
        cfg.AddLabel(pLabel);
        cfg.FindLabel(pLabel);
        cfg.SetParameter(0, sValue);
    };
    // Shared by all the reads below: each if assigns it and tests it for null in one step.
    const GUtString* p;

    if ((p = cfg.GetParameter("FULLSCREEN")))
        m_iFullScreen = p->ToInteger();
    else
        missing("Couldn't find label \"FullScreen\" ");

    if ((p = cfg.GetParameter("SOFTMOUSE")))
        m_iSoftMouse = p->ToInteger();
    else
    {
        create("SOFTMOUSE", "0");
        m_iSoftMouse = 0;
    }

    if ((p = cfg.GetParameter("PERFTYPE")))
        m_iPerfType = p->ToInteger();
    else
        missing("Couldn't find label \"PerfType\" ");

    // Looked up just to report its absence; the type itself is worked out from the width and
    // height in SetResolution.
    if (!cfg.GetParameter("RESOLUTIONTYPE"))
        missing("Couldn't find label \"ResolutionType\" ");

    // Stand in for a missing label one by one: RESOLUTION_X of 1024 without RESOLUTION_Y gives
    // 1024 x 600.
    int iWidth = 800;
    int iHeight = 600;
    if ((p = cfg.GetParameter("RESOLUTION_X")))
        iWidth = p->ToInteger();
    else
        missing("Couldn't find label \"RESOLUTION_X\" ");
    if ((p = cfg.GetParameter("RESOLUTION_Y")))
        iHeight = p->ToInteger();
    else
        missing("Couldn't find label \"RESOLUTION_Y\" ");
    // A screen smaller than 640 x 480 (zero, negative, not a number) opens at 800 x 600.
    if (iWidth < 640 || iHeight < 480)
    {
        // Both sides are replaced even if one is fine: 1280 x 400 becomes 800 x 600, not 1280 x
        // 600.
        iWidth = 800;
        iHeight = 600;
    }
    // Must come before the window position is checked below, which uses the new g_iResolutionX and
    // g_iResolutionY.
    SetResolution(iWidth, iHeight);

    if ((p = cfg.GetParameter("SHADOW")))
        m_iShadow = p->ToInteger();
    else
        missing("Couldn't find label \"Shadow\" ");

    if ((p = cfg.GetParameter("FORCE2DSOUND")))
        m_iForce2DSound = p->ToInteger();
    else
        missing("Couldn't find label \"FORCE2DSOUND\" ");

    if ((p = cfg.GetParameter("SPECULAR")))
        m_iSpecular = p->ToInteger();
    else
        missing("Couldn't find label \"SPECULAR\" ");

    if ((p = cfg.GetParameter("REFLECTION")))
        m_iReflection = p->ToInteger();
    else
    {
        create("REFLECTION", "1");
        m_iReflection = 1;
    }

    if ((p = cfg.GetParameter("FONTSCALE")))
        m_fFontScale = p->ToFloat();
    else
        missing("Couldn't find label \"FontScale\" ");

    if (!cfg.GetParameter("DEFAULTFONT1"))
        missing("Couldn't find label \"DEFAULTFONTTYPE1\" ");
    g_sStandardFont1 = kGameOptionFont;
    if (!cfg.GetParameter("DEFAULTFONT2"))
        missing("Couldn't find label \"DEFAULTFONTTYPE2\" ");
    g_sStandardFont2 = kGameOptionFont;

    if ((p = cfg.GetParameter("BGM_VOLUME")))
        m_fBGMVolume = p->ToFloat();
    else
        missing("Couldn't find label \"BGM_VOLUME\" ");

    if ((p = cfg.GetParameter("SE_VOLUME")))
        m_fSEVolume = p->ToFloat();
    else
        missing("Couldn't find label \"SE_VOLUME\" ");

    if ((p = cfg.GetParameter("ENVI_VOLUME")))
        m_fEnviVolume = p->ToFloat();
    else
    {
        create("ENVI_VOLUME", FloatText(1.0f));
        m_fEnviVolume = 1.0f;
    }

    if ((p = cfg.GetParameter("CAMERA_DISTANCE")))
        m_fCameraDistance = p->ToFloat();
    else
    {
        create("CAMERA_DISTANCE", "500");
        m_fCameraDistance = 500.0f;
    }
    m_faCameraDistance[0] = m_fCameraDistance;

    if ((p = cfg.GetParameter("CAMERA_DISTANCE_ROBOT")))
        m_fCameraDistanceRobot = p->ToFloat();
    else
    {
        create("CAMERA_DISTANCE_ROBOT", "700");
        m_fCameraDistanceRobot = 700.0f;
    }

    for (int i = 0; i < EFFECT_SWITCH_COUNT; ++i)
    {
        if ((p = cfg.GetParameter(kEffectLabels[i])))
            m_iaEffectSwitch[i] = p->ToInteger();
        else
            debug_out.DisplayMsg(1, pTitle, "Couldn't find label %s ", kEffectLabels[i]);
    }
    for (int i = 0; i < DISPLAY_SWITCH_COUNT; ++i)
    {
        if ((p = cfg.GetParameter(kDisplayLabels[i])))
            m_iaDisplaySwitch[i] = p->ToInteger();
        else
            create(kDisplayLabels[i], "1");
    }

    // The window must lie wholly inside the desktop at the chosen screen size, else it opens at 0, 0.
    int iLeft = 0, iTop = 0, iDesktopWidth = 0, iDesktopHeight = 0;
    // The desktop may span several screens and its left or top edge may be negative, so the checks
    // use these edges and not 0. If the call fails, no stored position is accepted.
    const bool bDesktop = Pf::GetVirtualScreen(iLeft, iTop, iDesktopWidth, iDesktopHeight);
    BOOL bValid = TRUE;
    if ((p = cfg.GetParameter("WINDOWPOS_X")))
    {
        // On a desktop from 0 to 1920 with a window 800 wide, 1120 is the last x that fits; 1121
        // would end at 1921 and is refused.
        m_iWindowPosX = p->ToInteger();
        if (!bDesktop || m_iWindowPosX < iLeft || iLeft + iDesktopWidth < m_iWindowPosX + g_iResolutionX)
            bValid = FALSE;
    }
    else
    {
        create("WINDOWPOS_X", "0");
        bValid = FALSE;
    }
    if ((p = cfg.GetParameter("WINDOWPOS_Y")))
    {
        m_iWindowPosY = p->ToInteger();
        if (!bDesktop || m_iWindowPosY < iTop || iTop + iDesktopHeight < m_iWindowPosY + g_iResolutionY)
            bValid = FALSE;
    }
    else
    {
        create("WINDOWPOS_Y", "0");
        bValid = FALSE;
    }
    // One bad coordinate resets both, so the window never opens at a mix of a stored and a default
    // value. Full screen always starts at 0, 0.
    if (m_iFullScreen || !bValid)
    {
        m_iWindowPosX = 0;
        m_iWindowPosY = 0;
    }
}

// Sets the three globals and nothing else; no window is resized. Type 2 stands for exactly 1024 x
// 768, and any other size is type 1.
BOOL TCtCommonData::SetResolution(int iWidth, int iHeight)
{
    g_iResolutionX = iWidth;
    g_iResolutionY = iHeight;
    g_iResolutionType = (iWidth == 1024 && iHeight == 768) ? 2 : 1;
    return TRUE;
}

void TCtCommonData::SaveGameOptionCfg()
{
    // Works on the object that was parsed, so labels not set below, such as FONTSCALE,
    // RESOLUTION_X and RESOLUTION_Y, keep the values they have there.
    GUtConfiguration& cfg = m_GameOption;
    const float faCamera[2] = {m_fCameraDistance, m_fCameraDistanceRobot};
    for (int i = 0; i < 2; ++i)
    {
        cfg.AddLabel(kCameraLabels[i]);
        cfg.FindLabel(kCameraLabels[i]);
        cfg.SetParameter(0, FloatText(faCamera[i]));
    }

    SetFirstValue(cfg, "FULLSCREEN", m_iFullScreen);
    SetFirstValue(cfg, "SOFTMOUSE", m_iSoftMouse);
    SetFirstValue(cfg, "RESOLUTIONTYPE", g_iResolutionType);
    SetFirstValue(cfg, "PERFTYPE", m_iPerfType);
    SetFirstValue(cfg, "SHADOW", m_iShadow);
    SetFirstValue(cfg, "FORCE2DSOUND", m_iForce2DSound);
    SetFirstValue(cfg, "SPECULAR", m_iSpecular);
    SetFirstValue(cfg, "REFLECTION", m_iReflection);
    for (int i = 0; i < EFFECT_SWITCH_COUNT; ++i)
        SetFirstValue(cfg, kEffectLabels[i], m_iaEffectSwitch[i]);
    for (int i = 0; i < DISPLAY_SWITCH_COUNT; ++i)
        SetFirstValue(cfg, kDisplayLabels[i], m_iaDisplaySwitch[i]);
    SetFirstValue(cfg, "BGM_VOLUME", FloatText(m_fBGMVolume));
    SetFirstValue(cfg, "SE_VOLUME", FloatText(m_fSEVolume));
    SetFirstValue(cfg, "ENVI_VOLUME", FloatText(m_fEnviVolume));

    // Without a window yet the position last read is kept.
    int iLeft = m_iWindowPosX;
    // TCtGetMainWindowPos takes both variables by name and replaces them when there is a window,
    // so they must be filled first.
    int iTop = m_iWindowPosY;
    TCtGetMainWindowPos(iLeft, iTop);
    SetFirstValue(cfg, "WINDOWPOS_X", iLeft);
    SetFirstValue(cfg, "WINDOWPOS_Y", iTop);

    if (!cfg.SaveWhatFits())
        debug_out.DisplayMsg(0, "TCtCommonData::SaveGameOptionCfg()", "game option file not written");
}

void TCtCommonData::SaveSelectCharIndex()
{
    // Removing the label first drops whatever parameters it had, leaving the new index alone. The
    // save writes the option object as it stands, so members changed since the last
    // SaveGameOptionCfg are not included.
    m_GameOption.RemoveLabel("SELECTCHARINDEX");
    m_GameOption.AddLabel("SELECTCHARINDEX");
    m_GameOption.FindLabel("SELECTCHARINDEX");
    m_GameOption.SetParameter(0, GUtString(m_iSelectCharIndex));
    if (!m_GameOption.SaveWhatFits())
        debug_out.DisplayMsg(0, "TCtCommonData::SaveSelectCharIndex()", "game option file not written");
}

// Reads the stored option, not m_iSelectCharIndex, and does not change that member. -1 means that
// no index was ever stored.
int TCtCommonData::GetSelectCharIndex()
{
    const GUtString* p = m_GameOption.GetParameter("SELECTCHARINDEX");
    return p ? p->ToInteger() : -1;
}

// ---------------------------------------------------------------------------------------------------------
// Lookups.

TSnSceneFNTableEntry* TCtCommonData::GetSceneFNEntry(int iRegionID) const
{
    return static_cast<TSnSceneFNTableEntry*>(m_SceneFNTable.FindEntry(iRegionID));
}

TGdGuildLevelTableEntry* TCtCommonData::GetGuildLevelEntry(int iLevel) const
{
    return static_cast<TGdGuildLevelTableEntry*>(m_GuildLevelTable.FindEntry(iLevel));
}

// Null has two causes: an index outside the array, or a table that has not been set.
TElementalEffectTable* TCtCommonData::GetElementalEffectTable(int iIndex) const
{
    if (iIndex < 0 || iIndex >= ELEMENTAL_TABLE_COUNT)
        return nullptr;
    return m_ElementalEffectTable[iIndex];
}

TRobotFormEntry* TCtCommonData::GetRobotFormEntry(const int& iID) const
{
    // Ids of 0 or less mean no entry and skip the search. The caption, formatting and login bonus
    // lookups follow the same rule.
    if (iID <= 0 || !m_pRobotFormTable)
        return nullptr;
    // The cast holds because TRobotFormTable::CreateEntry makes entries of this type and no other.
    return static_cast<TRobotFormEntry*>(m_pRobotFormTable->FindEntry(iID));
}

TFormCaptionEntry* TCtCommonData::GetFormCaptionEntry(const int& iID) const
{
    if (iID <= 0 || !m_pFormCaptionTable)
        return nullptr;
    return static_cast<TFormCaptionEntry*>(m_pFormCaptionTable->FindEntry(iID));
}

TIsFormattingTableEntry* TCtCommonData::GetFormattingEntry(const int& iID) const
{
    if (iID <= 0 || !m_pFormattingTable)
        return nullptr;
    return static_cast<TIsFormattingTableEntry*>(m_pFormattingTable->FindEntry(iID));
}

TIsLoginBonusTableEntry* TCtCommonData::GetLoginBonusEntry(const int& iID) const
{
    if (iID <= 0 || !m_pLoginBonusTable)
        return nullptr;
    return static_cast<TIsLoginBonusTableEntry*>(m_pLoginBonusTable->FindEntry(iID));
}

int TCtCommonData::GetJobWeaponAttackSpeed(bool bRobot, int iJobID, int iColumn) const
{
    // A column outside the row reads 0.
    const TRgJWAspdTable* pTable = m_pJWAspdTable[bRobot ? 1 : 0];
    if (!pTable || iColumn < 0 || iColumn >= TRgJWAspdTableEntry::VALUE_COUNT)
        return 0;
    // A job without a row gives null here, which is read as 0.
    const auto* pRow = static_cast<const TRgJWAspdTableEntry*>(pTable->FindEntry(iJobID));
    return pRow ? pRow->m_iaValue[iColumn] : 0;
}

float TCtCommonData::GetJobWeaponAttackCount(bool bRobot, int iJobID, int iColumn) const
{
    const TRgJWAttackCountTable* pTable = m_pJWAttackCountTable[bRobot ? 1 : 0];
    if (!pTable || iColumn < 0 || iColumn >= TRgJWAttackCountTableEntry::VALUE_COUNT)
        return 0.0f;
    const auto* pRow = static_cast<const TRgJWAttackCountTableEntry*>(pTable->FindEntry(iJobID));
    // The value is the reciprocal built when the row was read, so a larger count in the file gives
    // a smaller number here.
    return pRow ? pRow->m_faValue[iColumn] : 0.0f;
}

// Picks a random image among the rows whose level range includes m_iLoadingImageLevel and avoids
// showing the same one twice running. An empty text means that no row was found.
GUtString TCtCommonData::GetRandomLoadingImage()
{
    std::vector<int> vCandidates;
    // GetNextEntry goes on from a position kept in the table itself, so the table must not be
    // walked elsewhere during this loop.
    if (m_pLoadingImageTable)
        for (GUtTableEntry* p = m_pLoadingImageTable->GetFirstEntry(); p;
             p = m_pLoadingImageTable->GetNextEntry())
            if (static_cast<TLoadingImageTableEntry*>(p)->IsInLevelRange(m_iLoadingImageLevel))
                vCandidates.push_back(p->m_iEntryID);

    // Stays 0 when no row fits, and the lookup below is then made with id 0.
    int iChosen = 0;
    if (vCandidates.size() == 1)
        iChosen = vCandidates[0];
    else if (vCandidates.size() > 1)
    {
        const int iLast = static_cast<int>(vCandidates.size()) - 1;
        // Draws again until the image differs from the last one. This ends because at least two
        // candidates with different ids are present; a single candidate is handled above, where
        // the loop could run forever. With 3, 7 and 9 and 7 shown last, the result is 3 or 9.
        do
            iChosen = vCandidates[GMhRand(0, iLast)];
        while (iChosen == m_iLastLoadingImageID);
    }
    m_iLastLoadingImageID = iChosen;
    const TLoadingImageTableEntry* pRow =
        m_pLoadingImageTable ? static_cast<TLoadingImageTableEntry*>(m_pLoadingImageTable->FindEntry(iChosen))
                             : nullptr;
    return pRow ? pRow->m_sFileName : GUtString();
}

int TCtCommonData::GetChatChannelSwitch(int iIndex) const
{
    if (iIndex < 0 || iIndex >= CHAT_CHANNEL_COUNT)
        return 0;
    return m_iaChatChannelSwitch[iIndex];
}

void TCtCommonData::SetChatChannelSwitch(int iIndex, int iValue)
{
    if (iIndex < 0 || iIndex >= CHAT_CHANNEL_COUNT)
        return;
    // Kept as given in memory but saved as 0 or 1, so a 5 set here reads 5 now and 1 after the
    // next load.
    m_iaChatChannelSwitch[iIndex] = iValue;
    SaveChatChannelSwitch();
}

void TCtCommonData::LoadChatChannelSwitch()
{
    for (int i = 0; i < CHAT_CHANNEL_COUNT; ++i)
    {
        const GUtString* p = m_UserConfig.GetParameter(GUtString("CHANNEL") + GUtString(i));
        // A channel without a label is on, so a new user starts with all of them open; a stored 0
        // or negative number turns it off.
        m_iaChatChannelSwitch[i] = (!p || p->ToInteger() > 0) ? 1 : 0;
    }
}

void TCtCommonData::SaveChatChannelSwitch()
{
    for (int i = 0; i < CHAT_CHANNEL_COUNT; ++i)
    {
        const GUtString sLabel = GUtString("CHANNEL") + GUtString(i);
        m_UserConfig.AddLabel(sLabel);
        m_UserConfig.FindLabel(sLabel);
        m_UserConfig.SetParameter(0, GUtString(m_iaChatChannelSwitch[i] ? "1" : "0"));
    }
    m_UserConfig.SaveWhatFits();
}

void TCtCommonData::SetUniverse(MSnUniverse* pUniverse)
{
    // One universe at a time: the old one must be taken out with TakeUniverse first, or its
    // pointer would be lost. The object belongs to the common data from here on, whose destructor
    // deletes it.
    GUT_ASSERT(m_pUniverse == 0);
    m_pUniverse = pUniverse;
}

MSnUniverse* TCtCommonData::TakeUniverse()
{
    MSnUniverse* p = m_pUniverse;
    // Clearing the member passes ownership to the caller; otherwise the destructor would delete
    // the object a second time.
    m_pUniverse = nullptr;
    return p;
}

int TCtCommonData::ClearIMMessageLists()
{
    // The keys are gathered first and erased after EndIterate, since erasing during the walk would
    // change the map under the iteration.
    std::vector<int> vKeys;
    int iSlot = 0;
    for (GUtLList* p = m_IMMessageLists.BeginIterate(iSlot); p; p = m_IMMessageLists.IterateNext(iSlot))
    {
        int iKey = 0;
        if (m_IMMessageLists.GetIterateKey(iKey, iSlot))
            vKeys.push_back(iKey);
    }
    m_IMMessageLists.EndIterate(iSlot);
    for (int iKey : vKeys)
        m_IMMessageLists.Erase(iKey);
    return 1;
}

// Returns 0 for a null list or an id already in use. The list is then not stored, and the caller
// still has to deal with it.
int TCtCommonData::AddIMMessageList(int iID, GUtLList* pList)
{
    if (!pList || m_IMMessageLists.Find(iID))
        return 0;
    m_IMMessageLists.Insert(iID, pList);
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Text, tip and progression rows.

void TGsStringTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sText = TCtCellText(ppCells, 1);
}

GUtTableEntry* TGsStringTable::CreateEntry()
{
    // With nothrow, running out of memory gives a null entry instead of an exception. The other
    // CreateEntry methods below do the same.
    return new (std::nothrow) TGsStringTableEntry;
}

GUtString& TGsStringTable::GetString(GUtString& sOut, int iID) const
{
    const auto* p = static_cast<const TGsStringTableEntry*>(FindEntry(iID));
    // An unknown id empties sOut, so no text from an earlier call is left in it.
    sOut = p ? p->m_sText : GUtString();
    return sOut;
}

THsItemStateStrTable::THsItemStateStrTable()
{
    // A failed load is logged and the object still comes into being, just without rows.
    if (!LoadTable((g_sTableFolder + "itemstatestr").c_str(), 0))
        debug_out.DisplayMsg(
            1, 1, "ERROR", "%s",
            "THsItemStateStrTable::THsItemStateStrTable() Couldn't find \"itemstatestr.tab!\"");
}

THsItemStateStrTable* GetItemStateStrTable()
{
    static std::unique_ptr<THsItemStateStrTable> s_pTable;
    // Built on first use because the constructor needs g_sTableFolder, a global that may not exist
    // yet while other globals are being set up. A failed load is not tried again, since the
    // pointer is set either way.
    if (!s_pTable)
        s_pTable.reset(new THsItemStateStrTable);
    return s_pTable.get();
}

void TCtFAQTopicTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sText = TCtCellText(ppCells, 1);
}

GUtTableEntry* TCtFAQTopicTable::CreateEntry()
{
    return new (std::nothrow) TCtFAQTopicTableEntry;
}

void TCtFAQDocTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sText = TCtCellText(ppCells, 1);
}

GUtTableEntry* TCtFAQDocTable::CreateEntry()
{
    return new (std::nothrow) TCtFAQDocTableEntry;
}

void TCtLoadingTipTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sText = TCtCellText(ppCells, 1);
}

GUtTableEntry* TCtLoadingTipTable::CreateEntry()
{
    return new (std::nothrow) TCtLoadingTipTableEntry;
}

void TCtNewPlayerTipTableEntry::_UpdateByString(const GUtString** ppCells)
{
    for (int i = 1; i <= TEXT_COUNT; ++i)
        m_saText.push_back(TCtCellText(ppCells, i));
}

GUtTableEntry* TCtNewPlayerTipTable::CreateEntry()
{
    return new (std::nothrow) TCtNewPlayerTipTableEntry;
}

void TCtAutoTipTable1Entry::_UpdateByString(const GUtString** ppCells)
{
    m_sText = TCtCellText(ppCells, 0);
    m_iValue1 = TCtCellInt(ppCells, 1);
    m_iValue2 = TCtCellInt(ppCells, 2);
    // The list may be shorter than its five columns and ends at the first 0: cells 4, 9, 0, 6 and
    // 2 store just 4 and 9.
    for (int i = 3; i <= 7; ++i)
    {
        const int iValue = TCtCellInt(ppCells, i);
        if (iValue == 0)
            break;
        m_setValue.insert(iValue);
    }
}

GUtTableEntry* TCtAutoTipTable1::CreateEntry()
{
    return new (std::nothrow) TCtAutoTipTable1Entry;
}

void TCtAutoTipTable2Entry::_UpdateByString(const GUtString** ppCells)
{
    // Up to 50 values, and again the first 0 or empty cell ends the list, so a gap hides what
    // follows it.
    for (int i = 1; i <= 50; ++i)
    {
        const int iValue = TCtCellInt(ppCells, i);
        if (iValue == 0)
            break;
        m_setValue.insert(iValue);
    }
}

GUtTableEntry* TCtAutoTipTable2::CreateEntry()
{
    return new (std::nothrow) TCtAutoTipTable2Entry;
}

void TLoadingImageTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iMinLevel = TCtCellInt(ppCells, 1);
    m_iMaxLevel = TCtCellInt(ppCells, 2);
    m_sFileName = TCtCellText(ppCells, 3);
}

GUtTableEntry* TLoadingImageTable::CreateEntry()
{
    return new (std::nothrow) TLoadingImageTableEntry;
}

void TFmFameTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_iFamePoint = TCtCellInt(ppCells, 0);
}

GUtTableEntry* TFmFameTable::CreateEntry()
{
    return new (std::nothrow) TFmFameTableEntry;
}

// Shared by all entries and raised as rows are read. Nothing here lowers it, so after a reload
// with fewer levels the older, higher number remains.
int TLpLevelPointTable1Entry::s_iMaxLevel = 0;

void TLpLevelPointTable1Entry::_UpdateByString(const GUtString** ppCells)
{
    // Needs m_iEntryID to be set before the row is read. The highest id wins whatever the order of
    // the rows.
    if (m_iEntryID > s_iMaxLevel)
        s_iMaxLevel = m_iEntryID;
    m_iValue1 = TCtCellInt(ppCells, 1);
    m_iValue2 = TCtCellInt(ppCells, 2);
}

GUtTableEntry* TLpLevelPointTable1::CreateEntry()
{
    return new (std::nothrow) TLpLevelPointTable1Entry;
}

void TLpLevelPointTable2Entry::_UpdateByString(const GUtString** ppCells)
{
    m_iValue = TCtCellInt(ppCells, 1);
}

GUtTableEntry* TLpLevelPointTable2::CreateEntry()
{
    return new (std::nothrow) TLpLevelPointTable2Entry;
}

void TRfRefineTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Each level takes two neighbouring columns after the id: level index 0 reads columns 1 and 2,
    // index 3 reads 7 and 8.
    for (int L = 0; L < LEVEL_COUNT; ++L)
    {
        m_iaLevelValue[L] = TCtCellInt(ppCells, 2 * L + 1);
        m_iaLevelValue2[L] = TCtCellInt(ppCells, 2 * L + 2);
    }
}

GUtTableEntry* TRfRefineTable::CreateEntry()
{
    return new (std::nothrow) TRfRefineTableEntry;
}

void TJcJobCTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Starts at column 0, so the index of a value equals its column number.
    for (int i = 0; i < VALUE_COUNT; ++i)
        m_faValue[i] = TCtCellFloat(ppCells, i);
}

GUtTableEntry* TJcJobCTable::CreateEntry()
{
    return new (std::nothrow) TJcJobCTableEntry;
}

void TRgJWAspdTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Also counted from column 0; the iColumn of GetJobWeaponAttackSpeed is therefore the file's
    // own column number.
    for (int i = 0; i < VALUE_COUNT; ++i)
        m_iaValue[i] = TCtCellInt(ppCells, i);
}

GUtTableEntry* TRgJWAspdTable::CreateEntry()
{
    return new (std::nothrow) TRgJWAspdTableEntry;
}

void TRgJWAttackCountTableEntry::_UpdateByString(const GUtString** ppCells)
{
    for (int i = 0; i < VALUE_COUNT; ++i)
    {
        const int n = TCtCellInt(ppCells, i);
        // An attack count of 0 stores 0 rather than an infinite rate.
        if (n == 0)
        {
            debug_out << "Warning: TRgJWAttackCountTableEntry row " << m_iEntryID << " column " << i
                      << " holds no attack count\n";
            m_faValue[i] = 0.0f;
            continue;
        }
        // 1.0 forces a floating-point division; with whole numbers any count above 1 would give 0.
        // A count of 4 stores 0.25.
        m_faValue[i] = static_cast<float>(1.0 / n);
    }
}

GUtTableEntry* TRgJWAttackCountTable::CreateEntry()
{
    return new (std::nothrow) TRgJWAttackCountTableEntry;
}

void TElementalEffectTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Shifted by one, unlike the job tables: value 0 comes from column 1, and column 0 is not
    // stored.
    for (int i = 0; i < VALUE_COUNT; ++i)
        m_iaValue[i] = TCtCellInt(ppCells, i + 1);
}

GUtTableEntry* TElementalEffectTable::CreateEntry()
{
    return new (std::nothrow) TElementalEffectTableEntry;
}

void TRobotFormEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sName = TCtCellText(ppCells, 1);
    m_sText = TCtCellText(ppCells, 2);
    m_iValue1 = TCtCellInt(ppCells, 3);
    m_iValue2 = TCtCellInt(ppCells, 4);
    m_iValue3 = TCtCellInt(ppCells, 5);
    m_iValue4 = TCtCellInt(ppCells, 6);
    m_iValue5 = TCtCellInt(ppCells, 7);
    // The floats follow straight after the five whole numbers of columns 3 to 7, so a new column
    // before them means moving this 8.
    for (int i = 0; i < FLOAT_COUNT; ++i)
        m_faValue[i] = TCtCellFloat(ppCells, 8 + i);
}

GUtTableEntry* TRobotFormTable::CreateEntry()
{
    return new (std::nothrow) TRobotFormEntry;
}

void TFormCaptionEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sText1 = TCtCellText(ppCells, 1);
    m_sText2 = TCtCellText(ppCells, 2);
}

GUtTableEntry* TFormCaptionTable::CreateEntry()
{
    return new (std::nothrow) TFormCaptionEntry;
}
