/*
 * Plays one video at a time in a fixed window in the middle of the screen. PlayMedia shows the
 * window, closes what was open, opens the named video through the game world and starts it. From
 * then on OnLClick steers the media object with the keys and OnMediaEvent passes events on to it.
 * m_iMediaID names the video to the world and m_pMedia is the object owned here; a null m_pMedia
 * means nothing can be played, paused or stopped.
 */
#include "Brookfen/Ui/Character/TCtUiMediaPlayer.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystemText.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "Platform/PfFile.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnMedia.h"

#include <new>
#include <string>

namespace
{
const GUiColor kColorKey(255, 0, 255);
const char kNoGameWorld[] = "TCtMediaPlayer::TCtMediaPlayer, No GameWorld";

GUiTouch* Key(GUiView* pParent, int x, int y, int w, const char* pImage)
{
    auto* p = new GUiTouch(x, y, w, 10, pParent);
    p->SetImage(pImage);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    p->SetLayerOffset(pParent->GetLayerOffset() + 1);
    p->Create();
    return p;
}

// Universe 0's world, or null with the error line.
LFnGameWorld* GameWorld()
{
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    if (!pWorld || !pWorld->GetGameWorldID())
    {
        debug_out.DisplayMsg(1, 1, "Error", "%s", kNoGameWorld);
        return nullptr;
    }
    return &pWorld->GetHandle();
}

void StageMessage(const GUtString& sText)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, 0);
}
} // namespace

TCtUiMediaPlayer::TCtUiMediaPlayer(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                                   GUiView* pParent)
    : TCtUiBase(g_iResolutionX / 2 - UI_MEDIAPLAYER_WIDTH / 2, g_iResolutionY / 2 - UI_MEDIAPLAYER_HEIGHT / 2,
                UI_MEDIAPLAYER_WIDTH, UI_MEDIAPLAYER_HEIGHT, GUtString("UiEdBg00"), colorKey, bUseColorKey,
                bVisible, pParent, TRUE)
{
    WindowMovable(FALSE);
    m_pPlayButton = Key(this, 14, 220, 10, "UIEdbu00");
    m_pPauseButton = Key(this, 32, 220, 10, "UIEdbu01");
    m_pStopButton = Key(this, 54, 220, 10, "UIEdbu02");
    m_pCloseButton = Key(this, 220, 220, 12, "UiEdbu03");
    // Starts hidden whatever bVisible says; PlayMedia brings the window up.
    Visible(FALSE, TRUE);
}

TCtUiMediaPlayer::TCtUiMediaPlayer(GUiView* pParent) : TCtUiMediaPlayer(kColorKey, TRUE, TRUE, pParent) {}

TCtUiMediaPlayer::~TCtUiMediaPlayer()
{
    delete m_pCloseButton;
    delete m_pPlayButton;
    delete m_pPauseButton;
    delete m_pStopButton;
    delete m_pMedia;
}

// Index 0 is play, 1 pause, 2 stop and 3 close; anything else gives null.
GUiTouch* TCtUiMediaPlayer::GetButton(int i) const
{
    GUiTouch* const ap[4] = {m_pPlayButton, m_pPauseButton, m_pStopButton, m_pCloseButton};
    return i >= 0 && i < 4 ? ap[i] : nullptr;
}

// Does nothing when no media object is held, so it can be called repeatedly. m_iMediaID keeps its
// old number afterwards, so test m_pMedia to learn whether a video is open.
void TCtUiMediaPlayer::_CloseMedia()
{
    if (!m_pMedia)
        return;
    if (LFnGameWorld* pWorld = GameWorld())
        pWorld->CloseMedia(m_iMediaID);
    delete m_pMedia;
    m_pMedia = nullptr;
}

void TCtUiMediaPlayer::PlayMedia(const GUtString& sFile)
{
    Visible(TRUE, TRUE);
    LFnGameWorld* pWorld = GameWorld();
    if (!pWorld)
        return;
    // Has to run before m_iMediaID is overwritten, because it closes whatever id is stored there.
    _CloseMedia();
    // The server names the file: only a bare name, and only inside the video folder.
    std::string sPath;
    m_iMediaID = 0;
    if (TCtPlayerText::IsPlainFileName(sFile) && Pf::JoinInsideFolder(".\\data\\Avi", sFile.c_str(), sPath))
        m_iMediaID = static_cast<int>(
            pWorld->OpenMedia(sPath.c_str(), LX(), LY(), UI_MEDIAPLAYER_WIDTH, UI_MEDIAPLAYER_VIDEO_HEIGHT));
    // Zero covers both a refused name and a failed open. The previous video is already closed by
    // then.
    if (m_iMediaID == 0)
    {
        StageMessage(GameString(91, "Can't play teach file, please reinstall game again"));
        return;
    }
    m_pMedia = GUtCheckNewPtr(new (std::nothrow) LFnMedia, "LFnMedia", __FILE__, __LINE__);
    if (!m_pMedia)
    {
        // The id must be closed by hand here: with m_pMedia null, _CloseMedia would return before
        // reaching it.
        pWorld->CloseMedia(m_iMediaID);
        return;
    }
    m_pMedia->SetObjectID(static_cast<uint32_t>(m_iMediaID));
    m_pMedia->Play(1);
}

void TCtUiMediaPlayer::OnMediaEvent()
{
    if (m_pMedia)
        m_pMedia->OnMediaEvent();
}

int TCtUiMediaPlayer::OnLClick(GUiObject* pChild)
{
    // Close works at any time, while the other three keys are ignored until a media object exists.
    if (pChild == m_pCloseButton)
        CloseUi();
    else if (m_pMedia && pChild == m_pPlayButton)
        m_pMedia->Play(1);
    else if (m_pMedia && pChild == m_pPauseButton)
        m_pMedia->Pause();
    else if (m_pMedia && pChild == m_pStopButton)
        m_pMedia->Stop();
    return 1;
}

void TCtUiMediaPlayer::OnUiClose()
{
    _CloseMedia();
    Visible(FALSE, TRUE);
}
