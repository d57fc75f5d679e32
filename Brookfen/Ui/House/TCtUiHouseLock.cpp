/*
 * Lets the player pick one of four lock types and passes the pick to the house system on OK. The
 * chosen type lives in m_iType, set either by SetLockType or by a click on a row, and
 * SelectLockType only paints the marks to match. Row number, text and the type sent are the same
 * index throughout. Opening repaints from m_iType, so a type set before the controls exist still
 * shows.
 */
#include "Brookfen/Ui/House/TCtUiHouseLock.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseLock";
} // namespace

// Centred on the screen: at 1024 x 768 the corner is (384, 328).
TCtUiHouseLock::TCtUiHouseLock(int iScreenWidth, int iScreenHeight, GUiView* pParent)
    : TCtUiBase((iScreenWidth - kWidth) / 2, (iScreenHeight - kHeight) / 2, kWidth, kHeight, GUtString(),
                GUiColor_Purple, TRUE, FALSE, pParent, FALSE)
{
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, kWidth, 20));
}

TCtUiHouseLock::~TCtUiHouseLock()
{
    m_Frame.Destroy(this);
    for (int i = 0; i < kTypes; ++i)
    {
        TCtUiHouse::DeleteAndClear(m_apMark[i]);
        TCtUiHouse::DeleteAndClear(m_apText[i]);
    }
}

GUtString TCtUiHouseLock::GetLockTypeGameString(int iType)
{
    switch (iType)
    {
    case 0:
        return GameString(1821, "no lock");
    case 1:
        return GameString(1822, "owner");
    case 2:
        return GameString(2077, "viceowner");
    case 3:
        return GameString(1823, "frined");
    default:
        return GUtString();
    }
}

void TCtUiHouseLock::SetLockType(int iType)
{
    // Out-of-range values are clamped, -2 to 0 and 7 to 3, so after this call the type is no
    // longer -1.
    m_iType = iType < 0 ? 0 : iType > 3 ? 3 : iType;
    SelectLockType(m_iType);
}

void TCtUiHouseLock::SelectLockType(int iType)
{
    for (int i = 0; i < kTypes; ++i)
    {
        GUiTouch* p = m_apMark[i];
        if (!p)
            continue;
        const int iFrame = i == iType ? 1 : 0;
        // Idle and mouse-in get the same frame, so a mark keeps its look under the mouse.
        p->SetImageSequence(GUiObject_ST_IDLE, 0, iFrame, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, iFrame, 0.0f);
        p->ImageClip(0, 0, iFrame);
    }
}

void TCtUiHouseLock::OnUiOpen()
{
    if (!m_Frame.IsMade())
        _CreateControls();
    // Has to follow _CreateControls, which leaves all marks on frame 0.
    SelectLockType(m_iType);
    Visible(TRUE, TRUE);
}

void TCtUiHouseLock::OnUiClose()
{
    CloseAttachedTips();
    Visible(FALSE, TRUE);
}

int TCtUiHouseLock::OnLClick(GUiObject* pChild)
{
    // Before the first opening the marks are null, and a null child must not be compared with
    // them.
    if (!pChild)
        return 1;
    if (pChild == m_Frame.pClose || pChild == m_Frame.pCancel)
    {
        OnUiClose();
        return 1;
    }
    for (int i = 0; i < kTypes; ++i)
        if (pChild == m_apMark[i] || pChild == m_apText[i])
        {
            SelectLockType(i);
            m_iType = i;
            return 1;
        }
    if (pChild == m_Frame.pOK)
    {
        TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem);
        // Without a house system the dialog stays open and keeps the choice.
        if (!pSystem)
            return 1;
        // No type known or chosen yet: there is nothing to set.
        if (m_iType >= 0)
            pSystem->AskLockSet(m_iHouse, m_iType);
        // Closes at once, without waiting for an answer.
        OnUiClose();
    }
    return 1;
}

void TCtUiHouseLock::_CreateControls()
{
    const GUiFont choice(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
    m_Frame.Make(this, "uihouselockbg", GameString(1824, "lock setting."));
    const int iLayer = GetLayerOffset() + 2;
    for (int i = 0; i < kTypes; ++i)
    {
        // Rows are 18 apart from y 30; the fourth is at 84 and ends at 96, inside the height of
        // 112.
        m_apMark[i] = TCtUiHouse::Button(this, 20, 30 + 18 * i, 12, 12, "uipigp00", iLayer);
        m_apText[i] = GUtCheckNewPtr(TCtUiHouse::Text(this, 38, 30 + 18 * i, 100, 12, GetLockTypeGameString(i),
                                                      GUiText::ALIGN_LEFT, choice, iLayer),
                                     "GUiText(38, y, 100, 12, this)", kSourcePath, __LINE__);
        // OnLClick takes a click on the caption as well as on the mark, so the caption is enabled.
        if (m_apText[i])
            m_apText[i]->Enable(TRUE, FALSE);
    }
    Create();
    for (GUiTouch* p : m_apMark)
        if (p)
        {
            p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
            p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 0, 0.0f);
        }
}
