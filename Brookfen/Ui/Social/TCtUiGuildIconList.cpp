/*
 * Lets the player pick a guild icon from bitmap files and sends its pixels, or the wish for no
 * icon, to the guild system. Open builds the widgets and calls EnumerateIcons, which fills m_Names
 * with the files that pass the header check. A click on a row stores its name in m_sSelection and
 * loads the pixels into m_aPixels, and ApplyIcon sends that buffer. UpdateList redraws from names,
 * selection and scroll position, and has to run after a change to any of them. The selection is
 * held by name, so it survives scrolling and a refresh as long as the name is still listed.
 */
#include "Brookfen/Ui/Social/TCtUiGuildIconList.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Social/TCtGuildTabs.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtFileFinder.h"
#include "Platform/PfFile.h"

#include <cstdint>
#include <cstring>

namespace
{
// The two header sizes add up to 54 bytes. A pixel row takes 24 * 3 = 72 bytes, already a multiple
// of four, so the bitmap format adds no padding and rows can be copied back to back.
enum
{
    kFileHeaderBytes = 14,
    kInfoHeaderBytes = 40,
    kHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes,
    kMagic = 0x4D42,
    kRowBytes = TCtUiGuildIconList::kSide * 3,
    kRowY = 23,
    kRowStep = 14,
};

// Puts the value together byte by byte, so neither the host's byte order nor the alignment of p
// matters. Each byte is widened first, because shifting a value of 0x80 or more left by 24 would
// not fit a signed int. The bytes 36 00 00 00 give 0x36, which is 54.
uint32_t Le32(const unsigned char* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

// The file's first two bytes, 42 4D, give 0x4D42, the value of kMagic.
unsigned int Le16(const unsigned char* p)
{
    return (unsigned int)p[0] | ((unsigned int)p[1] << 8);
}

// Closes the descriptor whatever way the read ends.
struct Descriptor
{
    explicit Descriptor(int i) : iFd(i) {}
    ~Descriptor()
    {
        // A failed open leaves a negative number, and then there is nothing to close.
        if (iFd >= 0)
            Pf::CloseDescriptor(iFd);
    }
    // A copy would close the same descriptor a second time.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int iFd;
};

// One read may deliver fewer bytes than asked for, say 20 of 54, so the loop asks for the
// remaining 34. End of file or an error gives false, with the buffer possibly filled in part.
bool ReadExactly(int iFd, unsigned char* p, int iBytes)
{
    int iDone = 0;
    while (iDone < iBytes)
    {
        const int n = Pf::ReadDescriptor(iFd, p + iDone, iBytes - iDone);
        if (n <= 0)
            return false;
        iDone += n;
    }
    return true;
}
} // namespace

// Windows file names cannot contain angle brackets, so no listed file can be mistaken for this
// entry.
GUtString TCtUiGuildIconList::NoneEntry()
{
    return SystemText("<なし>");
}

// The caller's buffer is written only after all checks and reads have succeeded; on a result of 0
// it still holds what it held before.
int TCtUiGuildIconList::ReadIconBitmap(unsigned char* pPixels, const GUtString& sPath)
{
    Descriptor file(Pf::OpenRegularFileForReading(sPath.c_str()));
    if (file.iFd < 0)
        return 0;
    unsigned char header[kHeaderBytes];
    if (!ReadExactly(file.iFd, header, kHeaderBytes))
        return 0;
    // Longer info headers are accepted, since the fields used here lie in the first 40 bytes. The
    // pixel offset must then be larger too: at least 54 for an info size of 40, and at least 138
    // for 124. A negative height, which marks a bitmap stored top row first, fails the comparison
    // with kSide, so the row flip below is right for each file that gets through.
    const uint32_t uOffset = Le32(header + 10);
    const uint32_t uInfoSize = Le32(header + 14);
    const int32_t iWidth = (int32_t)Le32(header + 18);
    const int32_t iHeight = (int32_t)Le32(header + 22);
    if (Le16(header) != kMagic || uInfoSize < kInfoHeaderBytes || iWidth != kSide || iHeight != kSide ||
        Le16(header + 28) != 24 || Le32(header + 30) != 0)
        return 0;
    // Pixels start where the file says, never inside the headers; summed in 64 bits so a huge size cannot wrap.
    if (static_cast<uint64_t>(uOffset) < static_cast<uint64_t>(kFileHeaderBytes) + uInfoSize)
        return 0;
    // Without a buffer only the headers are checked. A file cut off in its pixels can therefore be
    // listed and fails later, in LoadPreview.
    if (!pPixels)
        return 1;
    if (Pf::SeekDescriptor(file.iFd, (int64_t)uOffset, 0) != (int64_t)uOffset)
        return 0;
    // Reading into a local block first keeps a short file from leaving half an icon in pPixels.
    // File row 0 then lands at byte 23 * 72 = 1656 and file row 23 at byte 0.
    unsigned char block[kPixelBytes];
    if (!ReadExactly(file.iFd, block, kPixelBytes))
        return 0;
    // The file stores the bottom row first.
    for (int r = 0; r < kSide; ++r)
        std::memcpy(pPixels + (kSide - 1 - r) * kRowBytes, block + r * kRowBytes, kRowBytes);
    return 1;
}

TCtUiGuildIconList::TCtUiGuildIconList(GUiView* pParent, int iScreenID)
    : TCtUiBase(400, 300, GIL_WINDOW_W, GIL_WINDOW_H, GUtString("uigilbg00"), GUiColor_Purple, TRUE, TRUE, pParent,
                FALSE),
      m_iScreenID(iScreenID)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, GIL_WINDOW_W, 20));
    Visible(FALSE, TRUE);
}

TCtUiGuildIconList::~TCtUiGuildIconList()
{
    Close();
}

// Listing and preview both build their paths here, so a name the join refuses is neither listed
// nor loaded.
bool TCtUiGuildIconList::_Path(const GUtString& sName, std::string& sOut) const
{
    return Pf::JoinInsideFolder(Folder(), sName.c_str(), sOut);
}

void TCtUiGuildIconList::Open()
{
    if (IsOpen())
        return;
    // Widgets of an open the window never showed go first.
    Close();
    m_pCaptionFont = new GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE);
    m_pRowFont =
        new GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor(250, 100, 0), FALSE, FALSE);
    const int iLayer = GetLayerOffset();

    m_pBG = new GUiView(0, 0, GIL_WINDOW_W, GIL_WINDOW_H, this);
    m_pBG->SetImage(GUtString("uigilbg90"));
    m_pBG->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pBG->SetLayerOffset(iLayer + 1);

    m_pCaption = new GUiText(20, 4, 128, 12, this, GameString(1428, "guild icon setting"), GUiText::ALIGN_LEFT,
                             *m_pCaptionFont, FALSE);
    m_pCaption->BackgroundColor(GUiColor_Purple);
    m_pCaption->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pCaption->Enable(TRUE, TRUE);
    m_pCaption->SetLayerOffset(iLayer + 2);

    // Rows start at y = 23 and follow every 14 pixels, the last at 23 + 14 * 7 = 121. UpdateList
    // places the selection mark with the same step, one pixel higher.
    for (int i = 0; i < kRows; ++i)
    {
        auto* p = new GUiText(16, kRowY + kRowStep * i, 174, 12, this, GUtString(), GUiText::ALIGN_LEFT, *m_pRowFont,
                              FALSE);
        p->BackgroundColor(GUiColor_Purple);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->Enable(TRUE, TRUE);
        p->SetLayerOffset(iLayer + 3);
        m_apRows[i] = p;
    }

    m_pSelectMark = new GUiView(14, 22, 178, 14, this);
    m_pSelectMark->SetImage(GUtString("uigilbg10"));
    m_pSelectMark->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pSelectMark->SetLayerOffset(iLayer + 2);

    m_pScroll = new GUiScrollBar(270, 13, 12, GIL_SCROLL_H, TRUE, FALSE, this, 0, 1);
    m_pScroll->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, GUiColor_Purple);
    m_pScroll->SetLayerOffset(iLayer + 3);
    // The arrows are children of the scroll bar, so their positions count from its corner: the
    // lower one sits at 172 - 16 = 156.
    m_pUp = new GUiTouch(0, 0, 12, GIL_SCROLL_ARROW_H, m_pScroll);
    m_pDown = new GUiTouch(0, GIL_SCROLL_H - GIL_SCROLL_ARROW_H, 12, GIL_SCROLL_ARROW_H, m_pScroll);
    m_pUp->SetImage(GUtString("uifls01"));
    m_pDown->SetImage(GUtString("uifls02"));
    for (GUiTouch* p : {m_pUp, m_pDown})
    {
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        TCtGuildTabs::DialogRows(p);
    }
    m_pScroll->ButtonIcons(m_pUp, m_pDown);

    m_pPreview = new GUiView(226, 95, kSide, kSide, this);
    m_pPreview->BackgroundColor(GUiColor_Purple);
    m_pPreview->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pPreview->SetLayerOffset(iLayer + 1);

    auto button = [this, iLayer](int x, const char* pImage, int iTip, const char* pDefault) {
        auto* p = new GUiTouch(x, 195, 44, 13, this);
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        TCtGuildTabs::DialogRows(p);
        p->SetLayerOffset(iLayer + 1);
        AddTip(p, GameString(iTip, pDefault));
        return p;
    };
    m_pRefresh = button(13, "uicmbu04b", 1429, "refresh");
    m_pOK = button(195, "uicmbu02b", 1423, "Set");
    m_pCancel = button(239, "uicmbu03b", 240, "Cancel");

    // Showing the window recursively also shows the preview, which is hidden again because nothing
    // is chosen yet. EnumerateIcons comes last, since it ends in UpdateList, which uses the
    // widgets built above.
    Create();
    Visible(TRUE, TRUE);
    m_pPreview->Visible(FALSE, TRUE);
    EnumerateIcons();
}

// Also called by Open and the destructor, when there may be no widgets at all. m_aPixels keeps its
// bytes, but with the selection emptied ApplyIcon does not send them.
void TCtUiGuildIconList::Close()
{
    Visible(FALSE, TRUE);
    m_Names.clear();
    m_uTop = 0;
    m_sSelection.Empty();
    for (GUiTouch* p : {m_pRefresh, m_pOK, m_pCancel})
        if (p)
            RemoveTip(p);
    // Taken by reference, so that the array slots themselves are cleared and not copies of them.
    for (GUiText*& p : m_apRows)
        TCtGuildTabs::DeleteAndClear(p);
    TCtGuildTabs::DeleteAndClear(m_pRowFont);
    TCtGuildTabs::DeleteAndClear(m_pCaptionFont);
    TCtGuildTabs::DeleteAndClear(m_pBG);
    TCtGuildTabs::DeleteAndClear(m_pCaption);
    TCtGuildTabs::DeleteAndClear(m_pPreview);
    TCtGuildTabs::DeleteAndClear(m_pSelectMark);
    // The scroll bar has to let go of its arrows before they are deleted, or it would keep
    // pointers to dead objects.
    if (m_pScroll)
        m_pScroll->ButtonIcons(nullptr, nullptr);
    TCtGuildTabs::DeleteAndClear(m_pUp);
    TCtGuildTabs::DeleteAndClear(m_pDown);
    TCtGuildTabs::DeleteAndClear(m_pScroll);
    TCtGuildTabs::DeleteAndClear(m_pRefresh);
    TCtGuildTabs::DeleteAndClear(m_pOK);
    TCtGuildTabs::DeleteAndClear(m_pCancel);
}

void TCtUiGuildIconList::EnumerateIcons()
{
    m_Names.clear();
    // The entry for no icon comes first, so the list holds at least one name after each run.
    m_Names.push_back(NoneEntry());
    GUtString sPattern;
    sPattern.Printf("%s\\*.bmp", Folder());
    GUtFileFinder finder;
    finder.Find(sPattern, TRUE, FALSE);
    for (const GUtString* pName = finder.GetFirst(); pName; pName = finder.GetNext())
    {
        std::string sPath;
        if (_Path(*pName, sPath) && ReadIconBitmap(nullptr, GUtString(sPath.c_str())))
            m_Names.push_back(*pName);
    }
    UpdateList();
}

// A name alone is not enough: the file may have vanished from the list since it was chosen, and a
// closed window has no valid selection.
bool TCtUiGuildIconList::HasValidSelection() const
{
    if (!IsOpen() || m_sSelection.IsEmpty())
        return false;
    for (const GUtString& s : m_Names)
        if (s == m_sSelection)
            return true;
    return false;
}

// Also false when nothing is selected, so a caller must check HasValidSelection before reading
// false as "an icon is chosen".
bool TCtUiGuildIconList::IsNoneSelected() const
{
    return HasValidSelection() && m_sSelection == NoneEntry();
}

// Returns 0 in two different cases. The entry for no icon stays selected and can be applied; a
// file that cannot be read loses the selection, and with it the mark and the OK button at the next
// UpdateList.
int TCtUiGuildIconList::LoadPreview()
{
    if (m_sSelection == NoneEntry())
        return 0;
    std::string sPath;
    if (_Path(m_sSelection, sPath) && ReadIconBitmap(m_aPixels, GUtString(sPath.c_str())))
    {
        if (m_pPreview)
            m_pPreview->SetImage(m_aPixels, sizeof m_aPixels);
        return 1;
    }
    m_sSelection.Empty();
    return 0;
}

void TCtUiGuildIconList::UpdateList()
{
    if (!m_pScroll)
        return;
    // Shows everything first, including a scroll bar hidden by an earlier call; the steps below
    // hide what does not apply. It also has to precede HasValidSelection, which answers false for
    // a hidden window.
    Visible(TRUE, TRUE);
    const bool bValid = HasValidSelection();
    if (!bValid)
    {
        m_sSelection.Empty();
        m_pPreview->Visible(FALSE, TRUE);
    }
    const int iCount = (int)m_Names.size();
    // The highest first entry that still fills the rows: 8 names or fewer give 0, 12 names give 4.
    const int iMax = iCount >= kRows ? iCount - kRows : 0;
    if (iMax != m_pScroll->MaxValue())
        m_pScroll->MaxValue(iMax);
    m_pSelectMark->Visible(FALSE, TRUE);
    // The list may have shrunk since the last call. If 12 names scrolled to 4 become 9, the top
    // drops to 1 and the rows show entries 1 to 8.
    int iTop = m_pScroll->CurValue();
    if (iTop > iMax)
    {
        m_pScroll->CurValue(iMax);
        iTop = iMax;
    }
    if (iTop < 0)
        iTop = 0;
    m_uTop = (unsigned int)iTop;
    for (int i = 0; i < kRows; ++i)
    {
        GUiText* pRow = m_apRows[i];
        pRow->Visible(FALSE, TRUE);
        pRow->HighLight(0);
        // With the top at 3, row 2 shows entry 5. Rows past the end stay hidden with their old
        // text, which is why _RowOf skips hidden rows.
        const size_t uEntry = m_uTop + (size_t)i;
        if (uEntry >= m_Names.size())
            continue;
        pRow->Text(m_Names[uEntry]);
        pRow->Visible(TRUE, TRUE);
        if (bValid && m_Names[uEntry] == m_sSelection)
        {
            pRow->HighLight(1);
            m_pSelectMark->MoveTo(14, 22 + kRowStep * i);
            m_pSelectMark->Visible(TRUE, TRUE);
        }
    }
    // Scrolling the chosen row out of sight hides only its mark; preview and OK button follow the
    // selection itself. The entry for no icon has no preview but can be confirmed.
    m_pPreview->Visible(bValid && !IsNoneSelected(), TRUE);
    m_pOK->Visible(bValid, TRUE);
    if (iMax == 0)
        m_pScroll->Visible(FALSE, TRUE);
}

int TCtUiGuildIconList::ApplyIcon()
{
    if (!HasValidSelection())
        return 0;
    TCtGuildSystem* pGuilds = TCtGuildTabs::GuildSystem();
    if (!pGuilds)
        return 0;
    // For no icon the flag is 0, and the buffer passed along still holds the pixels loaded last,
    // or zeros if none were.
    const bool bHasIcon = !IsNoneSelected();
    return pGuilds->UpdateGuildIconRequest(bHasIcon ? 1 : 0, m_aPixels);
}

// The row slots are null while the chooser is closed, so a null object must not match. The
// comparison comes before IsVisible, which keeps a null slot from being used.
int TCtUiGuildIconList::_RowOf(const GUiObject* p) const
{
    for (int i = 0; i < kRows; ++i)
        if (p && p == m_apRows[i] && m_apRows[i]->IsVisible())
            return i;
    return -1;
}

int TCtUiGuildIconList::OnLClick(GUiObject* pChild)
{
    const int iRow = _RowOf(pChild);
    if (iRow >= 0)
    {
        // LoadPreview may empty the selection again, so UpdateList has to come after it to draw
        // the final state.
        m_sSelection = m_apRows[iRow]->Text();
        const int bLoaded = LoadPreview();
        m_pPreview->Visible(bLoaded ? TRUE : FALSE, TRUE);
        UpdateList();
        return 1;
    }
    if (pChild && pChild == m_pRefresh)
    {
        EnumerateIcons();
        return 1;
    }
    if (pChild && pChild == m_pOK)
    {
        // The chooser stays open with its selection unless the guild system's answer is 1.
        if (ApplyIcon() == 1)
            Close();
        return 1;
    }
    if (pChild && pChild == m_pCancel)
    {
        Close();
        return 1;
    }
    return GUiWindow::OnLClick(pChild);
}

int TCtUiGuildIconList::OnLDBClick(const GUiObject* pChild)
{
    const int iRow = _RowOf(pChild);
    if (iRow >= 0)
    {
        // A double click applies only the row that is already selected. After a failed load the
        // selection is empty, so the row's file name does not match and nothing is sent.
        if (m_apRows[iRow]->Text() == m_sSelection && ApplyIcon() == 1)
            Close();
        return 1;
    }
    return TCtUiBase::OnLDBClick(pChild);
}

int TCtUiGuildIconList::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    // While the chooser is closed m_pScroll is null, and without the test a null source would
    // match it. UpdateList then reads the new position from the bar itself.
    if (e.EventID() == GUIEVENT_SLIDER_CHANGED && m_pScroll &&
        (pSource == m_pScroll || e.Sender() == m_pScroll))
    {
        UpdateList();
        return 1;
    }
    return TCtUiBase::OnEvent(pSource, e);
}
