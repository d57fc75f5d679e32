#pragma once
// The guild icon chooser (screen 91): lists the 24 x 24, 24-bit, uncompressed bitmaps of the "icon"
// folder, previews the chosen one and hands its 1728 pixel bytes (or no icon) to the guild system.
// Its widgets exist only while it is open.
#include "Brookfen/Ui/TCtUiBase.h"

#include <string>
#include <vector>

class GUiScrollBar;
class GUiText;
class GUiTouch;

class TCtUiGuildIconList : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 91,
        kRows = 8,
        kSide = 24,
        kPixelBytes = kSide * kSide * 3,
        GIL_WINDOW_W = 296,
        GIL_WINDOW_H = 214,
        GIL_SCROLL_H = 172,
        GIL_SCROLL_ARROW_H = 16,
    };
    TCtUiGuildIconList(GUiView* pParent, int iScreenID);
    ~TCtUiGuildIconList() override;

    int OnLClick(GUiObject* pChild) override;
    int OnLDBClick(const GUiObject* pChild) override;
    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;
    using TCtUiBase::MoveTo;
    void MoveTo(const GUiPoint& p) override { GUiView::MoveTo(p); }

    void Open();
    void Close();
    BOOL IsOpen() const { return IsVisible(); }
    void EnumerateIcons();
    void UpdateList();
    bool HasValidSelection() const;
    bool IsNoneSelected() const;
    int LoadPreview();
    int ApplyIcon();

    // 1 when the file is a 24 x 24, 24-bit, uncompressed bitmap; with a buffer its pixels land there,
    // top row first. Only regular files are opened.
    static int ReadIconBitmap(unsigned char* pPixels, const GUtString& sPath);
    // The folder the icons are listed from.
    static const char* Folder() { return "icon"; }
    // The entry that stands for no icon.
    static GUtString NoneEntry();

    const std::vector<GUtString>& GetNames() const { return m_Names; }
    const GUtString& GetSelection() const { return m_sSelection; }
    unsigned int GetTop() const { return m_uTop; }
    const unsigned char* GetPixels() const { return m_aPixels; }
    GUiText* Row(int i) const { return i >= 0 && i < kRows ? m_apRows[i] : nullptr; }
    GUiScrollBar* ScrollBar() const { return m_pScroll; }
    GUiView* Preview() const { return m_pPreview; }
    GUiView* SelectMark() const { return m_pSelectMark; }
    GUiTouch* OkButton() const { return m_pOK; }
    GUiTouch* CancelButton() const { return m_pCancel; }
    GUiTouch* RefreshButton() const { return m_pRefresh; }

  private:
    int _RowOf(const GUiObject* p) const;
    bool _Path(const GUtString& sName, std::string& sOut) const;

    int m_iScreenID;
    std::vector<GUtString> m_Names;
    unsigned int m_uTop = 0;
    GUtString m_sSelection;
    unsigned char m_aPixels[kPixelBytes] = {};
    GUiFont* m_pCaptionFont = nullptr;
    GUiFont* m_pRowFont = nullptr;
    GUiView* m_pBG = nullptr;
    GUiText* m_pCaption = nullptr;
    GUiText* m_apRows[kRows] = {};
    GUiView* m_pSelectMark = nullptr;
    GUiScrollBar* m_pScroll = nullptr;
    GUiTouch* m_pUp = nullptr;
    GUiTouch* m_pDown = nullptr;
    GUiView* m_pPreview = nullptr;
    GUiTouch* m_pRefresh = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pCancel = nullptr;
};
