/*
 * Lets a player edit the broadcast lines of a house item and reports only what changed.
 * SetMessages puts the received texts into the edit controls and keeps a copy of each as the
 * baseline. On OK, SendChangedMessages compares each edit with that copy and hands the differences
 * to the house system before the window closes; Cancel reports through a separate call. The
 * controls are built once in the constructor and live until the destructor, so Open and Close
 * merely switch visibility and leave the texts and the baseline alone.
 */
#include "Brookfen/Ui/House/TCtUiHouseBroadCastEditor.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseBroadCastEditor";

// A line holds at most its bytes, cut before a character that would not fit whole, as its edit cuts.
GUtString LineText(const GUtString& s)
{
    const int iMax = TCtUiHouseBroadCastEditor::kLineBytes;
    return s.Length() <= iMax ? s : s.SubString(0, iMax, TRUE);
}
} // namespace

TCtUiHouseBroadCastEditor::TCtUiHouseBroadCastEditor(GUiView* pParent, int iScreenID)
    : TCtUiBase(400, 300, kWidth, kHeight, GUtString("uihebg00"), GUiColor_Purple, TRUE, TRUE, pParent,
                FALSE),
      m_iScreenID(iScreenID)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    _CreateControls();
    Create();
    Visible(FALSE, TRUE);
}

TCtUiHouseBroadCastEditor::~TCtUiHouseBroadCastEditor()
{
    // Tips are registered by button pointer, so they have to go while the buttons still exist.
    for (GUiTouch* p : {m_pOK, m_pCancel})
        if (p)
            RemoveTip(p);
    TCtUiHouse::DeleteAndClear(m_pFace);
    TCtUiHouse::DeleteAndClear(m_pTitle);
    for (GUiIMEEdit*& p : m_apEdit)
        TCtUiHouse::DeleteAndClear(p);
    TCtUiHouse::DeleteAndClear(m_pOK);
    TCtUiHouse::DeleteAndClear(m_pCancel);
}

void TCtUiHouseBroadCastEditor::SetMessages(const std::vector<GUtString>& vLines)
{
    for (int i = 0; i < kLines; ++i)
    {
        // What the line shows is what was received: a text cut to fit is no change of the player's.
        m_asKept[i] = i < static_cast<int>(vLines.size()) ? LineText(vLines[i]) : GUtString();
        if (m_apEdit[i])
            m_apEdit[i]->Text(m_asKept[i]);
    }
}

void TCtUiHouseBroadCastEditor::Open()
{
    Visible(TRUE, TRUE);
}

void TCtUiHouseBroadCastEditor::Close()
{
    Visible(FALSE, TRUE);
}

std::vector<GUtString> TCtUiHouseBroadCastEditor::GetLines() const
{
    std::vector<GUtString> v;
    for (GUiIMEEdit* p : m_apEdit)
        v.push_back(p ? p->Text() : GUtString());
    return v;
}

void TCtUiHouseBroadCastEditor::SendChangedMessages()
{
    // Each entry carries its line index, because unchanged lines are left out. With "A" and "B"
    // received and the second retyped as "C", the list holds just {1, "C"}; the three empty lines
    // equal their empty baseline.
    std::vector<THsBroadCastLine> vChanged;
    for (int i = 0; i < kLines; ++i)
    {
        const GUtString sText = m_apEdit[i] ? m_apEdit[i]->Text() : GUtString();
        if (sText != m_asKept[i])
            vChanged.push_back({i, sText});
    }
    // The call is made even with an empty list, since it also ends the use of the item.
    if (TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem))
        pSystem->AskCloseBroadCastEditor(vChanged);
}

int TCtUiHouseBroadCastEditor::OnLClick(GUiObject* pChild)
{
    // A control that could not be made is a null slot, so a null child would compare equal to it
    // below; it is turned away first.
    if (!pChild)
        return 1;
    if (pChild == m_pOK)
    {
        SendChangedMessages();
        CloseUi();
    }
    else if (pChild == m_pCancel)
    {
        // Cancelling has its own message to the house system. ResetUI and OnUiClose send neither
        // this nor the changed lines.
        if (TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem))
            pSystem->CancelBroadCastEditor();
        CloseUi();
    }
    return 1;
}

void TCtUiHouseBroadCastEditor::ResetUI()
{
    Close();
}

void TCtUiHouseBroadCastEditor::OnUiClose()
{
    Close();
}

void TCtUiHouseBroadCastEditor::_CreateControls()
{
    const GUiFont white = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const GUiFont black = TCtUiHouse::Font(GUiColor_Black, GUiColor_Black);
    const int iLayer = GetLayerOffset() + 2;
    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 314, 138, this)",
                             kSourcePath, __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uihebg90"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetLayerOffset(iLayer);
    }
    m_pTitle = GUtCheckNewPtr(TCtUiHouse::Text(this, 20, 3, 120, 14, GameString(1318, "message edit"),
                                               GUiText::ALIGN_LEFT, black, iLayer),
                              "GUiText(20, 3, 120, 14, this)", kSourcePath, __LINE__);
    if (m_pTitle)
        m_pTitle->Create();
    // The rows are 20 apart: y is 24, 44, 64, 84 and 104, which leaves the last one above the
    // buttons at 122.
    for (int i = 0; i < kLines; ++i)
    {
        auto* p = GUtCheckNewPtr(
            new GUiIMEEdit(31, 24 + 20 * i, 230, 12, this, GUtString(), GUiText::ALIGN_LEFT, white, FALSE),
            "GUiIMEEdit(31, y, 230, 12, this)", kSourcePath, __LINE__);
        m_apEdit[i] = p;
        if (!p)
            continue;
        p->BackgroundColor(GUiColor_Purple);
        p->BGFocusColor(GUiColor_Purple);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer);
        p->IndicatorColor(GUiColor_White);
        p->ClearTextWhenFirstChar(TRUE);
        // This is the same limit LineText cuts to, so a baseline text fits its edit. If the two
        // differed, a line could read back shorter than its baseline and be sent as a change.
        p->MaxStringByte(kLineBytes);
    }
    m_pOK = TCtUiHouse::Button(this, 212, 122, 44, 14, "uicmbu02b", iLayer);
    m_pCancel = TCtUiHouse::Button(this, 256, 122, 44, 14, "uicmbu03b", iLayer);
    for (GUiTouch* p : {m_pOK, m_pCancel})
        if (p)
            TCtUiHouse::NormalLook(p);
    if (m_pOK)
        AddTip(m_pOK, GameString(239, "OK"));
    if (m_pCancel)
        AddTip(m_pCancel, GameString(240, "Cancel"));
}
