/*
 * Runs the options window and moves sound settings between the controls, the game options in
 * g_pCommonData and the audio. A click or a confirmed edit writes straight into g_pCommonData and
 * is applied at once, while the on/off members and the tenths members hold a baseline from the
 * last load or save. OnUiClose chooses by m_iCloseType: SaveToGameOption makes the live values the
 * new baseline, RestoreGameOption writes the baseline back. The newbie tip goes the other way,
 * waiting in m_bNewbieTip until a save hands it to the tip system.
 */
#include "Brookfen/Ui/Character/TCtUiOption.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/3D/G3DDfAudioNode.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "WLib/MSnUniverse.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/world/LFnGameWorld.h"

#include <cstdlib>

namespace
{
const GUiColor kColorKey(255, 0, 255);

enum
{
    AUDIO_INFO_X = 18,
    AUDIO_INFO_Y = 25,
    TEXT_START_X = 23,
    BGM_Y = 60,
    SE_Y = 80,
    ENVI_Y = 100,
    REDIO_ON_START_X = 84,
    REDIO_OFF_START_X = 120,
    SYSTEM_INFO_VOLUME_X = 175,
    SYSTEM_INFO_VOLUME_Y = 43,
    VOLUME_BASE_X = 165,
    // Both slider offsets count from the volume bar, which is the keys' parent: up sits at 165 +
    // 45 = 210 in the window, down at 165 - 15 = 150.
    SRIDER_UP = 45,
    SRIDER_DOWN = -15,
    BEGINER_START_X = 30,
    BEGINER_Y = 160,
};

// The display switches of the game options that hold the three sound switches.
enum
{
    // These indexes differ from the Channel values: SE is 0 and BGM 1 here, the reverse there. Go
    // through _Switch to get from a channel to its switch.
    kSwitchSE = 0,
    kSwitchBGM = 1,
    kSwitchENVI = 2,
};

// Indexed by Channel, so the order must follow that enum.
const int kChannelY[TCtUiOption::CHANNEL_COUNT] = {BGM_Y, SE_Y, ENVI_Y};

float Clamp01(float f)
{
    return f >= 1.0f ? 1.0f : (f <= 0.0f ? 0.0f : f);
}

// The environment sounds of the 3D audio nodes: silent while the switch is off.
void SetEnvironmentSoundVolume(float fVolume, bool bOn)
{
    G3DDfAudioNode::ISet3DSoundVolume(bOn ? Clamp01(fVolume) : 0.0f);
}

// The scene's 3D master volume, applied to its spaces at once.
void SetSceneAudioMasterVolume(float fVolume, bool bOn)
{
    if (MSnUniverse* pUniverse = TCtGameStage::Universe())
        pUniverse->Set3DMasterVolume(bOn ? Clamp01(fVolume) : 0.0f);
}

// The effect sounds of the 3D audio nodes and of the effects.
void ApplyEffectVolume()
{
    // Volume and switch are passed on separately here, whereas the environment sounds get a volume
    // of 0 when switched off.
    if (!g_pCommonData)
        return;
    const float f = g_pCommonData->m_fSEVolume;
    const bool bOn = g_pCommonData->m_iaDisplaySwitch[kSwitchSE] != 0;
    G3DDfAudioNode::ISetEffectSoundVolume(f, bOn ? TRUE : FALSE);
    SetEffectSoundVolume(f, bOn);
}

// One volume and one switch drive two outputs, the audio nodes and the scene's master volume, so
// both are set together.
void ApplyEnvironment()
{
    if (!g_pCommonData)
        return;
    const float f = g_pCommonData->m_fEnviVolume;
    const bool bOn = g_pCommonData->m_iaDisplaySwitch[kSwitchENVI] != 0;
    SetEnvironmentSoundVolume(f, bOn);
    SetSceneAudioMasterVolume(f, bOn);
}

void EnableBGM(int bOn)
{
    if (TCtAudioCenter* p = GetAudioCenter())
        p->SetMusicEnable(bOn ? TRUE : FALSE);
}

void EnableSound(int bOn)
{
    if (TCtAudioCenter* p = GetAudioCenter())
        p->SetEffectSound(bOn);
}

void ApplyBGMVolume()
{
    if (TCtAudioCenter* p = GetAudioCenter())
        p->ApplyMusicVolume();
}

// Null while there is no game stage; SaveToGameOption then leaves the tips alone.
TCtNewPlayerTipSystem* TipSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetNewPlayTipSystem() : nullptr;
}

// aiFrame holds the image frames for hover, checked hover and pressed, in that order; idle is
// frame 0. Taking the array by reference makes the compiler insist on exactly three.
GUiTouch* Key(GUiView* pParent, int x, int y, int w, int h, const char* pImage, const int (&aiFrame)[3],
              int iLayer)
{
    auto* p = new GUiTouch(x, y, w, h, pParent, GUtString(), GUiText::ALIGN_CENTER);
    p->SetImage(pImage);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, aiFrame[0], 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, aiFrame[1], 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, aiFrame[2], 0.0f);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

// A plain view with no state of its own: _SetRadios picks its frame and OnLClick recognises it by
// pointer.
GUiView* Radio(GUiView* pParent, int x, int y, int iLayer)
{
    auto* p = new GUiView(x, y, 12, 12, pParent);
    p->SetImage("uipigp00");
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}
} // namespace

int TCtUiOption::Tenths(float fVolume)
{
    // The cast drops the fraction, so 0.95 becomes 9 and not 10.
    return static_cast<int>(fVolume * 10);
}

TCtUiOption::TCtUiOption(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, TUI_OPTION_WIDTH, TUI_OPTION_HEIGHT, GUtString("uioptionlayout09"), kColorKey, TRUE,
                bVisible, pParent, TRUE)
{
    CanBeCloseByESC(TRUE);
    const GUiFont normalFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Cyan, FALSE, FALSE);
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    const int L = Layer();
    // Every text made here goes into m_vTexts, which the destructor frees. m_pTitle is in there
    // too and must not be deleted on its own.
    auto text = [&](int x, int y, int w, const GUtString& s, int iAlign, const GUiFont& font, int iPlus)
    {
        auto* p = new GUiText(x, y, w, 14, this, s, iAlign);
        p->Font(font);
        p->BackgroundColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(L + iPlus);
        p->Create();
        m_vTexts.push_back(p);
        return p;
    };
    auto label = [&](int x, int y, int w, const GUtString& s, int iPlus)
    { return text(x, y, w, s, GUiText::ALIGN_LEFT, normalFont, iPlus); };
    const int aiCloseFrames[3] = {1, 1, 2};
    const int aiSliderFrames[3] = {1, 2, 3};

    m_pBackground = new GUiView(0, 0, TUI_OPTION_WIDTH, TUI_OPTION_HEIGHT, this);
    m_pBackground->SetImage("uioptionlayout00");
    m_pBackground->SetImageColorKey(kColorKey, TRUE);
    m_pBackground->SetImageOpaque(0.8f);
    m_pBackground->SetLayerOffset(L + 1);
    m_pBackground->Create();
    m_pTitle = text(20, 3, 120, GameString(1272, "Game Option"), GUiText::ALIGN_LEFT, titleFont, 2);
    m_pClose = Key(this, 216, 2, 16, 16, "uicmcl00", aiCloseFrames, L + 2);
    label(AUDIO_INFO_X, AUDIO_INFO_Y, 120, GameString(1281, "Audio"), 2);

    label(TEXT_START_X, BGM_Y, 120, GameString(1282, "BGM"), 2);
    m_apOn[CHANNEL_BGM] = Radio(this, REDIO_ON_START_X, BGM_Y, L + 2);
    m_apOff[CHANNEL_BGM] = Radio(this, REDIO_OFF_START_X, BGM_Y, L + 2);
    label(TEXT_START_X, SE_Y, 120, GameString(1285, "SE"), 2);
    m_apOn[CHANNEL_SE] = Radio(this, REDIO_ON_START_X, SE_Y, L + 2);
    m_apOff[CHANNEL_SE] = Radio(this, REDIO_OFF_START_X, SE_Y, L + 2);

    // Pointers to the three bar members, in Channel order, so that the loop can fill them by
    // index. The next loop needs them filled, since the bars are the parents of the slider keys.
    GUiView** appBar[CHANNEL_COUNT] = {&m_pBGMVolumeBace, &m_pSEVolumeBace, &m_pEnviVolumeBace};
    for (int c = 0; c < CHANNEL_COUNT; ++c)
    {
        GUiView* pBar = new GUiView(VOLUME_BASE_X, kChannelY[c], TUI_OPTION_WIDTH, 14, this);
        pBar->SetImage("uicibg041");
        pBar->SetImageColorKey(kColorKey, TRUE);
        pBar->SetLayerOffset(L + 1 + c);
        pBar->Create();
        *appBar[c] = pBar;
    }
    for (int c = 0; c < CHANNEL_COUNT; ++c)
    {
        m_apUp[c] = Key(*appBar[c], SRIDER_UP, 0, 16, 12, "uifls04", aiSliderFrames, L + 3);
        m_apDown[c] = Key(*appBar[c], SRIDER_DOWN, 0, 16, 12, "uifls03", aiSliderFrames, L + 3);
    }

    label(TEXT_START_X, ENVI_Y, 90, GameString(1846, "env volume."), 1);
    m_apOn[CHANNEL_ENVI] = Radio(this, REDIO_ON_START_X, ENVI_Y, L + 2);
    text(REDIO_ON_START_X - 2, SYSTEM_INFO_VOLUME_Y, 18, GUtString("ON"), GUiText::ALIGN_CENTER, normalFont,
         2);
    m_apOff[CHANNEL_ENVI] = Radio(this, REDIO_OFF_START_X, ENVI_Y, L + 2);
    text(REDIO_OFF_START_X - 5, SYSTEM_INFO_VOLUME_Y, 28, GUtString("OFF"), GUiText::ALIGN_CENTER, normalFont,
         1);
    label(SYSTEM_INFO_VOLUME_X, SYSTEM_INFO_VOLUME_Y, 110, GameString(1845, "volume"), 1);

    label(AUDIO_INFO_X, BEGINER_Y - 30, 120, GameString(1288, "Game System"), 2);
    label(BEGINER_START_X, BEGINER_Y, 120, GameString(1289, "Newbie Tip"), 2);
    m_pTipOn = Radio(this, BEGINER_START_X + 90, BEGINER_Y, L + 2);
    label(BEGINER_START_X + 104, BEGINER_Y, 120, GameString(1290, "ON"), 2);
    m_pTipOff = Radio(this, BEGINER_START_X + 146, BEGINER_Y, L + 2);
    label(BEGINER_START_X + 162, BEGINER_Y, 120, GameString(1291, "OFF"), 2);

    m_pSave = Key(this, 18, 195, 44, 14, "uimobu00b", aiCloseFrames, L + 2);
    AddTip(m_pSave, GameString(519, "save"));
    m_pCancel = Key(this, 190, 195, 44, 14, "uimobu01b", aiCloseFrames, L + 2);
    AddTip(m_pCancel, GameString(240, "cancel"));

    // Keeps display modes from 800 to 1440 wide and 600 to 1024 high, bounds included: 1024 x 768
    // stays, 1920 x 1080 is dropped. Without a game world the list stays empty and RefreshControls
    // finds no match.
    if (G3DGameWorld* pWorld = G3DUniverse::FindSlot(0))
        if (pWorld->GetGameWorldID())
            for (const auto& mode : pWorld->GetHandle().GetSystemDisplayMode())
                if (mode.first >= 800 && mode.first <= 1440 && mode.second >= 600 && mode.second <= 1024)
                    m_vResolutions.push_back(
                        DisplayMode{static_cast<uint32_t>(mode.first), static_cast<uint32_t>(mode.second)});
    // Must come before the edits are made, because their first text is taken from the tenths it
    // loads. Without game options the member defaults remain: all channels on, volume 10.
    LoadFromGameOption();

    const int aiTenths[CHANNEL_COUNT] = {m_iBGMVolume, m_iSEVolume, m_iEnviVolume};
    for (int c = 0; c < CHANNEL_COUNT; ++c)
    {
        auto* p = new GUiIMEEdit(VOLUME_BASE_X, kChannelY[c], 30, 20, this, GUtString(aiTenths[c]),
                                 GUiText::ALIGN_RIGHT);
        p->Font(normalFont);
        p->TypeNumberOnly(TRUE);
        p->BackgroundColor(kColorKey);
        p->BGFocusColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        // Two characters are enough for 10, the top of the scale. Typed values from 11 to 99 are
        // cut to full volume in _TakeTypedVolume.
        p->MaxStringByte(2);
        p->SetLayerOffset(L + 3);
        p->Create();
        m_apEdit[c] = p;
    }
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, TUI_OPTION_WIDTH, 20));
    // Hides the window whatever bVisible says, and sets the radio frames on the way, as Visible
    // calls RefreshControls.
    Visible(FALSE, TRUE);
}

// Children go before their parents: the slider keys before the volume bars they sit on.
TCtUiOption::~TCtUiOption()
{
    for (GUiIMEEdit* p : m_apEdit)
        delete p;
    for (int c = 0; c < CHANNEL_COUNT; ++c)
    {
        delete m_apUp[c];
        delete m_apDown[c];
        delete m_apOn[c];
        delete m_apOff[c];
    }
    delete m_pBGMVolumeBace;
    delete m_pSEVolumeBace;
    delete m_pEnviVolumeBace;
    delete m_pTipOn;
    delete m_pTipOff;
    delete m_pSave;
    delete m_pCancel;
    delete m_pClose;
    for (GUiText* p : m_vTexts)
        delete p;
    delete m_pBackground;
}

// Returns a reference into the live game options, so assigning to it changes the setting itself.
// Without game options the three channels share one scratch value, which lets callers write
// without a check.
float& TCtUiOption::_Volume(int c)
{
    static float s_fNone = 0.0f;
    if (!g_pCommonData)
        return s_fNone;
    return c == CHANNEL_BGM ? g_pCommonData->m_fBGMVolume
                            : (c == CHANNEL_SE ? g_pCommonData->m_fSEVolume : g_pCommonData->m_fEnviVolume);
}

// Like _Volume, but for the on/off switch, and it also translates the channel into the switch
// index.
int& TCtUiOption::_Switch(int c)
{
    static int s_iNone = 0;
    if (!g_pCommonData)
        return s_iNone;
    return g_pCommonData
        ->m_iaDisplaySwitch[c == CHANNEL_BGM ? kSwitchBGM : (c == CHANNEL_SE ? kSwitchSE : kSwitchENVI)];
}

// Sends the stored setting to the audio. The called helpers read the game options themselves, so
// write the new value there first.
void TCtUiOption::_Apply(int c)
{
    if (c == CHANNEL_BGM)
        ApplyBGMVolume();
    else if (c == CHANNEL_SE)
        ApplyEffectVolume();
    else
        ApplyEnvironment();
}

void TCtUiOption::_ShowVolume(int c)
{
    if (m_apEdit[c])
        m_apEdit[c]->Text(GUtString(Tenths(_Volume(c))));
}

// Takes the edit's text as tenths: "7" gives 0.7 and "15" is cut to 1.0. With bEmptyIsZero, used
// for a confirmed edit, the text counts even when unchanged and an empty edit means 0. Without it,
// used on clicks, an empty edit or one still showing the current tenths leaves the volume alone.
// So 0.35, shown as 3, survives a click but becomes 0.3 when confirmed.
void TCtUiOption::_TakeTypedVolume(int c, bool bEmptyIsZero)
{
    GUiIMEEdit* pEdit = m_apEdit[c];
    if (!pEdit)
        return;
    // The tenths the window wrote itself are no typed value: the volume keeps its finer steps.
    if (!pEdit->Text().IsEmpty() && (bEmptyIsZero || pEdit->Text() != GUtString(Tenths(_Volume(c)))))
        _Volume(c) = Clamp01(static_cast<float>(std::atof(pEdit->Text().c_str()) / 10));
    else if (bEmptyIsZero)
        _Volume(c) = 0.0f;
    _Apply(c);
    // Rewrites the edit from the stored volume, so an empty or too large entry is replaced by the
    // value in force.
    _ShowVolume(c);
}

// Frame 1 marks the chosen side and frame 0 the other, so one call keeps the pair opposite.
void TCtUiOption::_SetRadios(GUiView* pOn, GUiView* pOff, int bOn)
{
    if (pOn)
        pOn->ImageClip(0, bOn ? 1 : 0, 0);
    if (pOff)
        pOff->ImageClip(0, bOn ? 0 : 1, 0);
}

int TCtUiOption::OnLClick(GUiObject* pChild)
{
    // Typed but unconfirmed numbers are taken in before the click is handled. Save therefore
    // includes them, and an up or down key steps from the typed value.
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        _TakeTypedVolume(c, false);

    if (pChild == m_pClose)
    {
        // Close types: 0 for the close key, 1 for cancel, 2 for save and -1 for none chosen. The
        // type is set before CloseUi so that OnUiClose can read it; only 2 saves.
        m_iCloseType = 0;
        CloseUi();
        return 1;
    }
    if (pChild == m_pCancel || pChild == m_pSave)
    {
        m_iCloseType = pChild == m_pSave ? 2 : 1;
        CloseUi();
        return 1;
    }
    for (int c = 0; c < CHANNEL_COUNT; ++c)
    {
        if (pChild == m_apOn[c] || pChild == m_apOff[c])
        {
            const int iValue = pChild == m_apOn[c] ? 1 : 0;
            // Drawn directly, because RefreshControls would show the baseline members, which a
            // click leaves untouched so that cancel can go back to them.
            _SetRadios(m_apOn[c], m_apOff[c], iValue);
            int& riSwitch = _Switch(c);
            if (c == CHANNEL_BGM && riSwitch != iValue)
            {
                riSwitch = iValue;
                EnableBGM(iValue);
            }
            else if (c == CHANNEL_SE && riSwitch != iValue)
            {
                EnableSound(iValue);
                // The switch has to be stored before ApplyEffectVolume, which reads it from the
                // game options.
                riSwitch = iValue;
                ApplyEffectVolume();
            }
            else if (c == CHANNEL_ENVI)
            {
                riSwitch = iValue;
                ApplyEnvironment();
            }
            return 1;
        }
        if (pChild == m_apUp[c] || pChild == m_apDown[c])
        {
            float& rf = _Volume(c);
            if (pChild == m_apUp[c])
            {
                rf = static_cast<float>(rf + 0.1);
                if (rf >= 1.0f)
                    rf = 1.0f;
            }
            else
            {
                // Kept as the window has always stepped down: up a hundredth first.
                rf = static_cast<float>(rf + 0.01);
                // Together the two lines step down by 0.09: from 1.0 the volume goes to 0.91, 0.82
                // and 0.73, shown as 9, 8 and 7. Up steps by a full 0.1.
                rf = static_cast<float>(rf - 0.1);
                if (rf <= 0.0f)
                    rf = 0.0f;
            }
            _ShowVolume(c);
            _Apply(c);
            return 1;
        }
    }
    if (pChild == m_pTipOn || pChild == m_pTipOff)
    {
        // Changes only the window's copy; the tip system hears of it in SaveToGameOption.
        m_bNewbieTip = pChild == m_pTipOn ? 1 : 0;
        _SetRadios(m_pTipOn, m_pTipOff, m_bNewbieTip);
    }
    return 1;
}

int TCtUiOption::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    if (e.EventID() == GUIEVENT_EDIT_CONFIRMED)
        for (int c = 0; c < CHANNEL_COUNT; ++c)
            if (m_apEdit[c] && e.Sender() == m_apEdit[c])
            {
                // A confirmed empty edit means volume 0, unlike an empty edit met by a click.
                _TakeTypedVolume(c, true);
                return 1;
            }
    return TCtUiBase::OnEvent(pSource, e);
}

void TCtUiOption::Visible(BOOL bShow, BOOL bFlag)
{
    // The radios are set before the window appears, since SetNewbieTip may have changed its member
    // from outside without redrawing.
    RefreshControls();
    GUiWindow::Visible(bShow, bFlag);
}

// Draws the radios from the baseline members, not from the live switches. The two agree after a
// load, save or restore, but can differ while the user is clicking.
void TCtUiOption::RefreshControls()
{
    for (const DisplayMode& m : m_vResolutions)
        if (static_cast<int>(m.Width) == m_iResolutionX && static_cast<int>(m.Height) == m_iResolutionY)
        {
            // Type 2 stands for 1024 x 768 and 1 for any other listed size. A resolution missing
            // from the list leaves the type as it was.
            m_iResolutionType = m_iResolutionX == 1024 && m_iResolutionY == 768 ? 2 : 1;
            break;
        }
    _SetRadios(m_apOn[CHANNEL_BGM], m_apOff[CHANNEL_BGM], m_bBGMOn);
    _SetRadios(m_apOn[CHANNEL_SE], m_apOff[CHANNEL_SE], m_bSEOn);
    _SetRadios(m_apOn[CHANNEL_ENVI], m_apOff[CHANNEL_ENVI], m_bEnviOn);
    _SetRadios(m_pTipOn, m_pTipOff, m_bNewbieTip);
}

// Dereferences g_pCommonData unchecked, so callers test it first. The resolution comes from
// globals, not from the game options object.
void TCtUiOption::_CopyGraphicsOptions()
{
    const TCtCommonData& d = *g_pCommonData;
    m_bFullScreen = d.m_iFullScreen;
    m_bSoftCursor = d.m_iSoftMouse;
    m_iPerfType = d.m_iPerfType;
    m_iResolutionType = g_iResolutionType;
    m_iResolutionX = g_iResolutionX;
    m_iResolutionY = g_iResolutionY;
}

// Takes the baseline from the game options and applies the effect and environment volumes. It does
// not rewrite the edits; the constructor creates them afterwards.
void TCtUiOption::LoadFromGameOption()
{
    if (!g_pCommonData)
        return;
    TCtCommonData& d = *g_pCommonData;
    _CopyGraphicsOptions();
    m_bBGMOn = d.m_iaDisplaySwitch[kSwitchBGM];
    m_bSEOn = d.m_iaDisplaySwitch[kSwitchSE];
    m_iBGMVolume = Tenths(d.m_fBGMVolume);
    m_iSEVolume = Tenths(d.m_fSEVolume);
    ApplyEffectVolume();
    m_bEnviOn = d.m_iaDisplaySwitch[kSwitchENVI];
    m_iEnviVolume = Tenths(d.m_fEnviVolume);
    SetEnvironmentSoundVolume(d.m_fEnviVolume, m_bEnviOn != 0);
    SetSceneAudioMasterVolume(d.m_fEnviVolume, m_bEnviOn != 0);
}

void TCtUiOption::SaveToGameOption()
{
    if (!g_pCommonData)
        return;
    TCtCommonData& d = *g_pCommonData;
    d.m_iFullScreen = m_bFullScreen;
    d.m_iSoftMouse = m_bSoftCursor;
    g_iResolutionType = m_iResolutionType;
    g_iResolutionX = m_iResolutionX;
    g_iResolutionY = m_iResolutionY;
    d.m_iPerfType = m_iPerfType;
    // The live switch was already changed by the click, so a difference from the baseline shows
    // what the user altered. The baseline is then brought up to date, and the next cancel returns
    // to this state.
    if (d.m_iaDisplaySwitch[kSwitchBGM] != m_bBGMOn)
    {
        m_bBGMOn = d.m_iaDisplaySwitch[kSwitchBGM];
        EnableBGM(m_bBGMOn);
    }
    // The baseline holds whole tenths: a volume of 0.41 is remembered as 4, while the game option
    // keeps 0.41. The music needs no new apply here, as the click or edit already did it.
    if (d.m_fBGMVolume != m_iBGMVolume / 10.0f)
        m_iBGMVolume = Tenths(d.m_fBGMVolume);
    if (d.m_iaDisplaySwitch[kSwitchSE] != m_bSEOn)
    {
        m_bSEOn = d.m_iaDisplaySwitch[kSwitchSE];
        EnableSound(m_bSEOn);
        ApplyEffectVolume();
    }
    if (d.m_fSEVolume != m_iSEVolume / 10.0f)
    {
        m_iSEVolume = Tenths(d.m_fSEVolume);
        ApplyEffectVolume();
    }
    if (d.m_iaDisplaySwitch[kSwitchENVI] != m_bEnviOn || d.m_fEnviVolume != m_iEnviVolume / 10.0f)
    {
        m_bEnviOn = d.m_iaDisplaySwitch[kSwitchENVI];
        m_iEnviVolume = Tenths(d.m_fEnviVolume);
        ApplyEnvironment();
    }
    if (TCtNewPlayerTipSystem* pTips = TipSystem())
    {
        if (m_bNewbieTip)
            pTips->EnableTips();
        else
            pTips->DisableTips();
    }
}

// Writes the baseline back into the game options and the audio, then into the controls. The order
// matters: each apply helper reads the game options, so switch and volume must be stored before it
// is called.
void TCtUiOption::RestoreGameOption()
{
    if (!g_pCommonData)
        return;
    TCtCommonData& d = *g_pCommonData;
    _CopyGraphicsOptions();
    d.m_iaDisplaySwitch[kSwitchBGM] = m_bBGMOn;
    EnableBGM(d.m_iaDisplaySwitch[kSwitchBGM]);
    d.m_iaDisplaySwitch[kSwitchSE] = m_bSEOn;
    EnableSound(d.m_iaDisplaySwitch[kSwitchSE]);
    d.m_iaDisplaySwitch[kSwitchENVI] = m_bEnviOn;
    // Tenths turn back into a fraction, so a baseline of 7 gives 0.7.
    d.m_fBGMVolume = m_iBGMVolume / 10.0f;
    ApplyBGMVolume();
    d.m_fSEVolume = m_iSEVolume / 10.0f;
    ApplyEffectVolume();
    d.m_fEnviVolume = m_iEnviVolume / 10.0f;
    ApplyEnvironment();
    // The edits read the live volumes, so they are refreshed only after all three have been put
    // back.
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        _ShowVolume(c);
    RefreshControls();
}

void TCtUiOption::OnUiClose()
{
    if (m_iCloseType == 2)
        SaveToGameOption();
    else
        RestoreGameOption();
    // Cleared so that a later close without a key, such as ResetUI or ESC, does not reuse an old
    // save choice and restores instead.
    m_iCloseType = -1;
    Visible(FALSE, TRUE);
}
