/*
 * Takes a typed name and turns it into a mini-map note in the quarter where the own player stands.
 * OnKeyDown does the work: it checks the text, finds the map through the UI system and the player
 * through the stage, and hands over name and quarter. The user note is added at 0, 0, which tells
 * the map to use the point it stored at the last right click. _Close ends an entry by emptying the
 * field, dropping the focus and hiding the window.
 */
#include "Brookfen/Ui/Hud/TCtUiGPSEdit.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);
}

TCtUiGPSEdit::TCtUiGPSEdit(GUiView* pParent)
    : TCtUiBase(g_iResolutionX - GPS_EDIT_WIDTH, 114, GPS_EDIT_WIDTH, 32, GUtString("GPSEditBg"), kColorKey, TRUE,
                TRUE, pParent)
{
    // The base has made the window already: each child made here hangs its picture on the window's and
    // moves with it.
    GUiFont font(GUtString("times new roman"), 16, 16, 1, 0, GUiColor(0, 0, 0), GUiColor_Black, FALSE, FALSE);
    font.NameEnglish("times new roman");
    // The field is 85 pixels wide, 128 * 2 / 3 rounded down, so it ends at x 87, just before the
    // cancel button at x 88.
    m_pEdit = new GUiIMEEdit(2, 8, GPS_EDIT_WIDTH * 2 / 3, 16, this, GUtString(), GUiText::ALIGN_LEFT, font, TRUE);
    m_pEdit->BackgroundColor(kColorKey);
    m_pEdit->BGFocusColor(kColorKey);
    m_pEdit->SetImageColorKey(kColorKey, TRUE);
    m_pEdit->IndicatorColor(GUiColor_Black);
    m_pEdit->ClearTextWhenFirstChar(TRUE);
    m_pEdit->MaxStringByte(10);
    m_pEdit->Create();

    m_pCancel = new GUiTouch(GPS_EDIT_WIDTH - GPS_EDIT_CANCEL_WIDTH, 0, GPS_EDIT_CANCEL_WIDTH, GPS_EDIT_CANCEL_HEIGHT,
                             this, GUtString(), 2);
    m_pCancel->SetImageColorKey(kColorKey, TRUE);
    m_pCancel->SetLayerOffset(GetLayerOffset() + 1);
    m_pCancel->Create();
    AddCursor(m_pCancel, 1);
    Visible(FALSE, TRUE);
}

TCtUiGPSEdit::~TCtUiGPSEdit()
{
    delete m_pEdit;
    RemoveCursor(m_pCancel);
    delete m_pCancel;
}

void TCtUiGPSEdit::_Close()
{
    // The field is emptied so that a name given up here is not still there at the next opening.
    m_pEdit->Text(GUtString());
    if (GUiSystem::IsInit())
        GUiSystem::Focus(nullptr);
    Visible(FALSE, TRUE);
}

void TCtUiGPSEdit::_Message(const GUtString& sText)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, 0);
    else if (auto* pUI = dynamic_cast<TCtGameUiSystem*>(m_pUISystem))
        pUI->AddMessage(sText, 0);
}

int TCtUiGPSEdit::OnLClick(GUiObject* pChild)
{
    if (pChild && pChild == m_pCancel)
        _Close();
    return 0;
}

int TCtUiGPSEdit::OnKeyDown(BYTE uKey)
{
    if (uKey != 13)
        return 0;
    // Enter without the focus on the field closes the window too, but returns 0, while the cases
    // below return 1.
    if (!m_pEdit->IsOnFocus())
    {
        _Close();
        return 0;
    }
    const GUtString sText = m_pEdit->Text();
    if (sText.IsEmpty())
    {
        _Close();
        return 1;
    }
    if (g_pCommonData && g_pCommonData->m_GPSNote.FindLabel(sText))
    {
        _Message(GameString(790, "Error: The name is used!"));
        _Close();
        return 1;
    }
    auto* pUI = dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
    auto* pMap = pUI ? dynamic_cast<TCtUiGPSMap*>(pUI->Get(TCTGAMEUISYSTEM_GPSMAP)) : nullptr;
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtPlayer* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    if (!pMap || !pMe)
    {
        _Close();
        return 1;
    }
    const int q = TCtGetQuadrant(pMe->Position()[0], pMe->Position()[1]);
    // The limit counts for user notes alone; default notes are added without one.
    if (pMap->IsEditDefaultNote())
        pMap->AddDefaultNote(sText, q);
    else if (pMap->GetUserNoteCount() >= TCtUiGPSMap::kMaxUserNotes)
    {
        // The window stays open here, so the typed name is kept.
        _Message(GameString(6, "Note buffer is full, Can't build new Note!!"));
        return 1;
    }
    else
        pMap->AddUserNote(sText, q, 0, 0, FALSE);
    _Close();
    return 1;
}
