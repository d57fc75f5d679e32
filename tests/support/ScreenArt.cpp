#include "ScreenArt.h"

#include "EffectFixtures.h"
#include "Platform/PfFont.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace qmtest
{
namespace
{
const uint32_t kGold = 0xD6AA48;
const uint32_t kDarkGold = 0x78541E;
const uint32_t kPanel = 0x1C2848;
const uint32_t kField = 0x0C101E;
const uint32_t kEdge = 0x96AAD2;
// Every skill icon's ground.
const uint32_t kArtSkill = 0x3C64C8;

uint32_t Lighter(uint32_t u)
{
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
        out |= std::min<uint32_t>(255, ((u >> s) & 0xFF) + 64) << s;
    return out;
}

// a mixed toward b by iAmount / 256.
uint32_t Mix(uint32_t a, uint32_t b, int iAmount)
{
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
    {
        const int ca = static_cast<int>((a >> s) & 0xFF), cb = static_cast<int>((b >> s) & 0xFF);
        out |= static_cast<uint32_t>(ca + (cb - ca) * iAmount / 256) << s;
    }
    return out;
}

uint32_t Darker(uint32_t u)
{
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
        out |= static_cast<uint32_t>(std::max(0, static_cast<int>((u >> s) & 0xFF) - 72)) << s;
    return out;
}

// A raised cell: light upper and left edges, dark lower and right ones (two pixels on cells of 12 and
// more); a pressed cell has them the other way round.
void Bevel(ArtPicture& p, int x, int y, int w, int h, uint32_t uFill, bool bPressed)
{
    p.Fill(x, y, w, h, uFill);
    const uint32_t uLight = bPressed ? Darker(uFill) : Lighter(uFill);
    const uint32_t uDark = bPressed ? Lighter(uFill) : Darker(uFill);
    const int iLine = (w >= 12 && h >= 12) ? 2 : 1;
    p.Fill(x, y + h - iLine, w, iLine, uDark);
    p.Fill(x + w - iLine, y, iLine, h, uDark);
    p.Fill(x, y, w, iLine, uLight);
    p.Fill(x, y, iLine, h, uLight);
}

// A sunken socket (a slot a key or an icon sits in): dark upper and left edges on a dark field.
void Socket(ArtPicture& p, int x, int y, int w, int h)
{
    Bevel(p, x, y, w, h, kField, true);
    p.Frame(x, y, w, h, 0x000000);
    p.Fill(x + 1, y + h - 2, w - 2, 1, kEdge);
    p.Fill(x + w - 2, y + 1, 1, h - 2, kEdge);
}

// A label centred in the cell, in the largest height up to 12 that fits, light on a dark shadow.
void Label(ArtPicture& p, int x, int y, int w, int h, const std::string& sLabel)
{
    for (int iSize = std::min(12, h - 2); iSize >= 6; --iSize)
    {
        const int iWidth = ArtPicture::TextWidth(iSize, sLabel);
        if (iWidth <= 0 || iWidth > w - 4)
            continue;
        const int tx = x + (w - iWidth) / 2, ty = y + (h - iSize) / 2;
        p.Text(tx + 1, ty + 1, iSize, sLabel, 0x101010);
        p.Text(tx, ty, iSize, sLabel, 0xF8F8F0);
        return;
    }
}

// A bordered panel per row (a state sequence stacks its states downwards).
ArtPicture Panel(int w, int h, std::initializer_list<uint32_t> colours, int iRows = 1)
{
    ArtPicture p(w, h * iRows, kPanel);
    const std::vector<uint32_t> c(colours);
    for (int r = 0; r < iRows; ++r)
    {
        p.Fill(0, r * h, w, h, c[static_cast<size_t>(r) % c.size()]);
        p.Frame(0, r * h, w, h, kEdge);
    }
    return p;
}

ArtPicture FrameOnly(int w, int h, int iWidth)
{
    ArtPicture p(w, h, kArtKey);
    p.Frame(0, 0, w, h, kGold, iWidth);
    return p;
}

// A bar's end piece, 34 x 74: a raised post in its own colour with its top corners cut off, so that what
// rises above the bars reads as a bookend and not as an empty box.
ArtPicture EdgePiece(const std::string& sName)
{
    const int w = 34, h = 74, iCut = 8;
    const uint32_t uFill = ArtColour(sName);
    ArtPicture p(w, h, kArtKey);
    Bevel(p, 0, 0, w, h, uFill, false);
    for (int y = 0; y < iCut; ++y)
    {
        const int iIn = iCut - y;
        p.Fill(0, y, iIn, 1, kArtKey);
        p.Fill(w - iIn, y, iIn, 1, kArtKey);
        p.Fill(iIn, y, 1, 1, Lighter(uFill));
        p.Fill(w - iIn - 1, y, 1, 1, Darker(uFill));
    }
    return p;
}

ArtPicture Logo()
{
    // A gold disc with a darker ring and a diamond, on the colour key.
    const int iSize = 512;
    const double c = 255.5;
    ArtPicture p(iSize, iSize, kArtKey);
    for (int y = 0; y < iSize; ++y)
        for (int x = 0; x < iSize; ++x)
        {
            const double d = std::hypot(x - c, y - c);
            uint32_t& px = p.pixels[static_cast<size_t>(y) * iSize + x];
            if (std::fabs(x - c) + std::fabs(y - c) < 150)
                px = kPanel;
            else if (d < 200)
                px = kGold;
            else if (d < 230)
                px = kDarkGold;
        }
    return p;
}

ArtPicture AccountBase()
{
    ArtPicture p = Panel(314, 136, {kPanel});
    for (int y : {43, 83})
    {
        p.Fill(13, y - 2, 286, 18, kField);
        p.Frame(13, y - 2, 286, 18, kEdge);
    }
    return p;
}

ArtPicture CheckBox()
{
    ArtPicture p(12, 36, kField);
    for (int s = 0; s < 3; ++s)
    {
        p.Frame(0, 12 * s, 12, 12, s == 2 ? kGold : kEdge);
        if (s == 1)
            p.Fill(3, 12 * s + 3, 6, 6, kGold);
    }
    return p;
}

ArtPicture Pointer()
{
    // An arrow with its tip at the hot spot (0, 0).
    ArtPicture p(32, 32, kArtKey);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x <= y / 2; ++x)
            p.pixels[static_cast<size_t>(y) * 32 + x] =
                (x == 0 || x == y / 2 || y == 19) ? 0x000000 : 0xF0F0F0;
    return p;
}

// The loading screen's picture, made for 1280 x 720 (the screen fits it into the window): the gold disc
// on a dark ground with the word the screen means.
ArtPicture LoadingPicture()
{
    ArtPicture p(1280, 720, 0x101830);
    const double cx = 639.5, cy = 329.5;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
        {
            const double d = std::hypot(x - cx, y - cy);
            if (d < 150)
                p.pixels[static_cast<size_t>(y) * 1280 + x] = std::fabs(x - cx) + std::fabs(y - cy) < 110 ? kPanel : kGold;
            else if (d < 170)
                p.pixels[static_cast<size_t>(y) * 1280 + x] = kDarkGold;
        }
    const int iWidth = ArtPicture::TextWidth(48, "Loading");
    p.Text((1280 - iWidth) / 2, 520, 48, "Loading", kGold);
    return p;
}

// The login windows, the pointer, the loading picture and the game screen's corner pieces.
std::vector<std::pair<std::string, ArtPicture>> LoginPictures()
{
    std::vector<std::pair<std::string, ArtPicture>> v = {
        {"uili0100", Logo()},
        {"uili0200", ArtPicture(1024, 100, 0x101830)},  // a band as wide as the window
        {"login90", FrameOnly(314, 136, 3)},
        {"login00", AccountBase()},
        {"uicashbucl00", Panel(80, 18, {0x3C5488, 0x6080BC}, 2)},
        {"uipigp01", CheckBox()},
        {"login", Panel(400, 180, {kPanel})},
        {"uicibg041", Panel(254, 300, {kPanel})},
        {"mw01_b040", FrameOnly(250, 300, 3)},
        {"ooxx", Panel(380, 340, {kPanel})},
        {"UILOGC30", Panel(116, 30, {0x3C5488, 0x6080BC, 0x283860}, 3)},
        // The UI root's edge pieces at the ends of the bottom bars: the part above the bars shows.
        {"uim09000", EdgePiece("uim09000")},
        {"uim10000", EdgePiece("uim10000")},
        // The loading-image table's one picture.
        {"uiloadpic01", LoadingPicture()},
    };
    // The pointer shapes the UI root loads; one arrow stands for all of them.
    for (int n : {1, 2, 3, 4, 5, 7, 8})
        v.emplace_back("cursor" + std::to_string(n), Pointer());
    return v;
}

// The images of the screens a session shows, at the cell sizes the screens give them (a name used at
// several sizes at its largest).
const ScreenImage kScreenImages[] = {
    // The function-key bar. The keys' labels are short words of ours for the screens they open (their
    // tips' game strings have no default text): status, items, equipment, skills, friends, party, guild,
    // emotions, the pay menu, the system menu.
    {"UIM05000", 368, 48},
    {"uim05100", 22, 43},
    {"uim05200", 22, 43},
    {"uim05300", 14, 30},
    {"uim05a00", 24, 24, "ST"},
    {"uim05b00", 24, 24, "IT"},
    {"uim05c00", 24, 24, "EQ"},
    {"uim05d00", 24, 24, "SK"},
    {"uim05e00", 24, 24, "FR"},
    {"uim05f00", 24, 24, "PT"},
    {"uim05g00", 24, 24, "GD"},
    {"uim05h00", 24, 24, "EM"},
    {"uim05i00", 24, 24, "$"},
    {"uim05j00", 24, 24, "SYS"},
    // The second function-key bar: gifts, limit-over, party search, quests, events, map, robot form.
    {"UIM05002_2", 280, 48},
    {"uiactivemenu", 24, 24, "EV"},
    {"uim05_ptsearch", 24, 24, "PS"},
    {"uim06bn01_24x96", 24, 24, "RB"},
    {"uim_new", 24, 24},
    {"uim_present", 24, 24, "GF"},
    {"uimapmenu", 24, 24, "MAP"},
    {"uimlimitover", 24, 24, "LO"},
    {"uiquestmenu", 24, 24, "QS"},
    // The shortcut bar.
    {"UIM06000", 434, 48},
    {"UIM06200", 22, 43},
    {"skd_uibpt100", 34, 20, "1"},
    {"skd_uibpt200", 34, 20, "2"},
    {"skd_uibpt300", 34, 20, "3"},
    {"skd_uibpt400", 34, 20, "4"},
    {"skd_uicmbg03", 262, 106},
    {"skd_uicmbgm3", 262, 106},
    {"uim06100", 22, 43},
    {"uim07a00", 14, 30},
    {"uishortcutmask", 28, 28},
    // The mini-map caption.
    {"uicmsm00", 16, 16},
    {"uictrl03", 16, 16},
    {"uim13000", 128, 18},
    // The mini-map.
    {"uibf04", 8, 8},
    {"uismapaspect", 128, 15},
    // The combat HUD: its own bars and the aim icon.
    {"arrow", 28, 28},
    {"mainbar03", 48, 6},
    {"mainbar04", 48, 6},
    {"mainbar05", 48, 6},
    // The limit gauge.
    {"bufftip", 250, 500},
    {"gauge00", 196, 16},
    {"gauge01", 236, 32},
    {"gauge02", 236, 32},
    {"uicmbu02b", 44, 14},
    {"uicmcl00", 16, 16},
    // The chat board.
    {"uimbbg00", 24, 106},
    {"uimbbg01", 380, 20},
    {"uimbbg02", 380, 84},
    {"uimbbg90", 24, 106},
    {"uimbbg91", 380, 20},
    {"uimbbu01", 18, 18},
    {"uimbbu02", 18, 18},
    {"uimbbu03", 16, 16},
    {"uimbbu04", 12, 13},
    {"uimbbu05", 12, 13},
    {"uimbbu06", 10, 10},
    {"uimbbu07", 16, 16},
    {"uimbbu08", 16, 16},
    {"uimbbu09", 16, 16},
    {"uimbbu10", 16, 16},
    // The status window.
    {"UiTp0100", 314, 20},
    {"uim01300", 26, 22, "Player"},
    {"uim01400", 26, 22, "Robot"},
    {"uim01600", 13, 13},
    {"uim12000", 300, 272},
    {"uim12090", 300, 272},
    {"uim01000", 300, 80},
    {"uim01090", 300, 80},
    {"uimBase", 102, 12},
    {"uimEXP", 102, 12},
    {"uimHP", 102, 12},
    {"uimMP", 102, 12},
    // The item document.
    {"UICtrl00", 16, 16},
    {"UIItemDoc_borderB", 162, 42},
    {"UIItemDoc_borderL", 50, 280},
    {"UIItemDoc_borderR", 50, 280},
    {"UIItemDoc_borderT", 162, 70},
    {"UIItemDoc_center", 162, 280},
    {"UIItemDoc_cornerBL", 50, 42},
    {"UIItemDoc_cornerBR", 50, 42},
    {"UIItemDoc_cornerTL", 50, 70},
    {"UIItemDoc_cornerTR", 50, 70},
    {"gauge05", 126, 20},
    {"gauge06", 126, 20},
    {"uiitbg90_borderB", 162, 42},
    {"uiitbg90_borderL", 50, 280},
    {"uiitbg90_borderR", 50, 280},
    {"uiitbg90_borderT", 162, 70},
    {"uiitbg90_center", 162, 280},
    {"uiitbg90_cornerBL", 50, 42},
    {"uiitbg90_cornerBR", 50, 42},
    {"uiitbg90_cornerTL", 50, 70},
    {"uiitbg90_cornerTR", 50, 70},
    {"uiitbt90", 30, 30},
    {"uiitemcashborder", 28, 28},
    {"uilyric03", 204, 300},
    // The system menu.
    {"uisybg00", 112, 180},
    {"uisybg90", 112, 180},
    {"uisybu01", 80, 18},
    // The skill window.
    {"UiItSc01", 12, 20},
    {"equipskillmark00", 26, 22},
    {"equipskillmark01", 26, 22},
    {"lernablemark00", 26, 22},
    {"lernablemark01", 26, 22},
    {"uicmbu03b", 44, 14},
    {"uifls01", 12, 16},
    {"uifls02", 12, 16},
    {"uifls03", 16, 12},
    {"uifls04", 16, 12},
    {"uiskbg00", 448, 320},
    {"uiskbg90", 448, 320},
    {"uiskbu00b", 44, 14},
    {"uiskbu01b", 44, 14},
    {"uiskbu06b", 44, 14},
    {"uiskill_shadow", 206, 30},
    // The backpack.
    {"UiBpBg00", 180, 326},
    {"uiBpbg90", 180, 326},
    {"UiTp0200", 194, 20},
    {"uibpt100", 26, 20, "1"},
    {"uibpt200", 26, 20, "2"},
    {"uibpt300", 26, 20, "3"},
    {"uibpt400", 26, 20, "4"},
    {"uibpt500", 26, 20, "5"},
    {"uibpt600", 26, 20, "6"},
    {"uiitemmaskbk", 28, 28},
    {"uiitemmaskbk1", 28, 28},
    {"itemrecastbar", 28, 28},
    // The other screens the game stage and the login, character and loading stages build, at the largest
    // cell each is loaded at.
    {"bigmap0-0", 182, 182},
    {"bigmap0-1", 182, 182},
    {"bigmap0-2", 182, 182},
    {"bigmap1-0", 182, 182},
    {"bigmap1-1", 182, 182},
    {"bigmap1-2", 182, 182},
    {"bigmap2-0", 182, 182},
    {"bigmap2-1", 182, 182},
    {"bigmap2-2", 182, 182},
    {"bigmap_gridline", 544, 544},
    {"bigmap_layer01", 570, 564},
    {"bigmap_layer02", 570, 564},
    {"bigmap_mouse", 36, 36},
    {"bigmap_select_layer", 116, 30},
    {"bu_long_01", 94, 27},
    {"bu_map_iconb", 11, 10},
    {"bu_map_iconr", 11, 10},
    {"bu_mapdown_01", 36, 36},
    {"bu_mapleft_01", 36, 36},
    {"bu_mapright_01", 36, 36},
    {"bu_mapup_01", 36, 36},
    {"bufftip_borderB", 154, 8},
    {"bufftip_borderL", 8, 104},
    {"bufftip_borderR", 8, 104},
    {"bufftip_borderT", 154, 8},
    {"bufftip_center", 154, 104},
    {"bufftip_cornerBL", 8, 8},
    {"bufftip_cornerBR", 8, 8},
    {"bufftip_cornerTL", 8, 8},
    {"bufftip_cornerTR", 8, 8},
    {"card_bu_00", 124, 236},
    {"delcahr00", 314, 136},
    {"delcahr01", 314, 136},
    {"elm0", 24, 24},
    {"equipgrid", 85, 113},
    {"GPSEditBg", 128, 32},
    {"new_uicc0100", 416, 370},
    {"new_uicc0190", 416, 370},
    {"plm_uihobg_ptsearch", 262, 268},
    {"plm_uispbg_ptboad", 448, 262},
    {"tamacate", 100, 25},
    {"trjbox00", 90, 90},
    {"trjbox01", 90, 90},
    {"trjbox02", 90, 90},
    {"trjbox03", 90, 90},
    {"ui_eqsync_bg00", 314, 272},
    {"ui_eqsync_bg90", 314, 272},
    {"ui_quest_00", 586, 436},
    {"ui_quest_01", 586, 436},
    {"ui_quest_02", 280, 220},
    {"ui_quest_03", 280, 220},
    {"ui_quest_04", 524, 436},
    {"ui_quest_05", 524, 436},
    {"ui_repairnpc", 314, 222},
    {"uiaction_layer_00", 534, 382},
    {"uiaction_layer_01", 534, 382},
    {"uiaction_tip_00", 232, 176},
    {"uiaction_tip_01", 232, 176},
    {"uiaction_title_line", 245, 22},
    {"uibuttonhide", 80, 18},
    {"uicashbuc01", 80, 18},
    {"uicashlayer00222x222", 222, 256},
    {"uicashlayer00700x480", 700, 480},
    {"uicashlayer02222x222", 222, 256},
    {"uicashlayer02700x480", 700, 480},
    {"uicc0100", 262, 210},
    {"uichangestylebg", 262, 308},
    {"uichangestylebg90", 262, 308},
    {"uicmbg01", 262, 70},
    {"uicmbg03", 262, 106},
    {"uicmbg90", 116, 58},
    {"UiCmBg91", 262, 70},
    {"uicmbgm3", 262, 106},
    {"uicmbu00", 22, 14},
    {"uicmbu01", 22, 14},
    {"uicmbu02", 44, 14},
    {"uicmbu03", 44, 14},
    {"uicmnbg00", 156, 58},
    {"uicmnbg90", 156, 58},
    {"uidie188x136_00", 188, 136},
    {"uidie188x136_01", 188, 136},
    {"uidie94x54bu", 94, 18},
    {"uidie_icon200x94", 85, 75},
    {"uidirect_check_bumov", 47, 47},
    {"UiEdBg00", 240, 240},
    {"UIEdbu00", 10, 10},
    {"UIEdbu01", 10, 10},
    {"UIEdbu02", 10, 10},
    {"UiEdbu03", 12, 10},
    {"uifls05", 16, 12},
    {"uifls06", 16, 12},
    {"uiflsg03", 16, 12},
    {"uiflsg04", 16, 12},
    {"uiflsg05", 16, 12},
    {"uiflsg06", 16, 12},
    {"UIFRAB01", 80, 44},
    {"uifrmchg00", 450, 480},
    {"uifrmchg01", 450, 480},
    {"UiGiBg00", 448, 196},
    {"UiGiBg90", 448, 196},
    {"uigiftlayer00314x158", 314, 158},
    {"uigiftlayer02314x190", 314, 190},
    {"uigmbg00", 450, 350},
    {"uigmbg90", 450, 350},
    {"UiGmBu00", 26, 22},
    {"uigpbg00", 448, 284},
    {"uigpbg90", 448, 284},
    {"uigss00", 440, 194},
    {"uigss01", 440, 194},
    {"uigss02", 270, 112},
    {"uigss03", 270, 112},
    {"uigss04", 310, 112},
    {"uigss05", 310, 112},
    {"UiGuBg00", 448, 216},
    {"UiGuBg90", 448, 216},
    {"UiGuBu00", 26, 22},
    {"UiGuBu01", 26, 22},
    {"UiGuBu02", 26, 22},
    {"uigubu03", 44, 14},
    {"uigubu04", 44, 14},
    {"UiGuBu10", 20, 14},
    {"uigubu20", 44, 14},
    {"uigubu21", 44, 14},
    {"uigubu22", 44, 14},
    {"uigubu23", 44, 14},
    {"uihcbg00", 116, 58},
    {"uihcbu01", 26, 22},
    {"uihcbu02", 26, 22},
    {"uihcbu03", 26, 22},
    {"uihebg00", 314, 138},
    {"uihebg90", 314, 138},
    {"uihhbu00", 26, 22},
    {"uihhbu01", 26, 22},
    {"uihmbg00", 262, 228},
    {"uihmbg90", 262, 228},
    {"uihmbu00", 26, 22},
    {"uihmbu01", 26, 22},
    {"uihmbu02", 26, 22},
    {"uihmbu03", 26, 22},
    {"uihmbu04", 26, 22},
    {"uihobg00", 262, 308},
    {"uihobg90", 262, 308},
    {"uihpbg00", 262, 188},
    {"uihpbg90", 262, 188},
    {"uihpbu00b", 44, 12},
    {"uihpbu01b", 44, 12},
    {"uihqbg00", 416, 136},
    {"uihqbg90", 416, 136},
    {"uihubg00", 306, 179},
    {"uihubg90", 306, 179},
    {"uiitch00", 84, 112},
    {"uilayerdirect_b_00", 706, 530},
    {"uilayerdirect_b_01", 706, 530},
    {"uilayerdirect_s_00", 630, 214},
    {"uilayerdirect_s_01", 630, 214},
    {"uili0300", 130, 24},
    {"uili0400", 208, 166},
    {"uili9300", 130, 24},
    {"uili9400", 208, 166},
    {"uilibu01", 22, 14},
    {"uilibu05", 12, 12},
    {"uiloadindmov", 214, 26},
    {"uiloadpic00", 20, 20},
    {"uiloginbg", 520, 334},
    {"uiloginbg90", 520, 334},
    {"uilyric00", 440, 280},
    {"uilyric01", 440, 280},
    {"uim03000", 130, 144},
    {"uim03100", 98, 12},
    {"uim03200", 98, 4},
    {"uim03b01", 100, 18},
    {"uim93000", 130, 144},
    {"uimabg00", 170, 214},
    {"uimabg90", 170, 214},
    {"uimabu01b", 44, 14},
    {"uimabu02b", 44, 14},
    {"uimabu04", 22, 14},
    {"uimabu05b", 44, 14},
    {"uimarketbuy", 29, 16},
    {"uimarketsale", 50, 18},
    {"uimcbg00", 62, 72},
    {"uimcbu01", 22, 14},
    {"uimEP", 102, 12},
    {"uimibg90", 556, 226},
    {"uimobg00", 460, 342},
    {"uimobg90", 460, 342},
    {"uimobu00b", 44, 14},
    {"uimobu01b", 44, 14},
    {"uimoneybankbg", 262, 142},
    {"uimoneybankbg90", 262, 142},
    {"uimsbg00", 314, 192},
    {"uimsbg90", 314, 192},
    {"uinhbg00", 284, 194},
    {"uinhbg90", 284, 194},
    {"uinhbu01", 56, 14},
    {"uinhbu02", 100, 14},
    {"uinhbu03", 100, 14},
    {"uinhbu04", 78, 16},
    {"uinhbu05", 78, 16},
    {"uinhbu06", 78, 16},
    {"uioffbu70x21", 70, 21},
    {"uioptionlayout00", 254, 212},
    {"uioptionlayout09", 254, 212},
    {"uipbank00", 206, 375},
    {"uipbank90", 206, 375},
    {"uipbankconf00", 206, 115},
    {"uipbankconf90", 206, 115},
    {"uipebg00_1", 424, 472},
    {"uipebg90_0", 424, 472},
    {"uipebu01", 14, 14},
    {"uipibg00", 194, 186},
    {"uipibg90", 194, 186},
    {"uipibu00b", 44, 14},
    {"uipibu01", 44, 14},
    {"uipibu01b", 44, 14},
    {"uipibu02b", 44, 14},
    {"uipibu03b", 44, 14},
    {"uipigp00", 12, 12},
    {"uipkbg01", 276, 200},
    {"uipkbg02", 368, 212},
    {"uipkbg91", 276, 200},
    {"uipkbg92", 368, 212},
    {"uiquestforget", 44, 14},
    {"uirbbg00", 314, 272},
    {"uirbbg90", 314, 272},
    {"uirebg00", 406, 318},
    {"uirebg90", 406, 318},
    {"uirefx00b", 44, 14},
    {"uirgbu00b", 44, 14},
    {"uirhbg00", 240, 28},
    {"uirhbg90", 240, 28},
    {"uirpbg00", 314, 222},
    {"uirpbg90", 314, 222},
    {"uirsbg00", 314, 262},
    {"uisabg00", 320, 118},
    {"uisabg90", 320, 118},
    {"uiSelectChar", 112, 37},
    {"uisfbg00", 284, 194},
    {"uiskbu06", 22, 14},
    {"uismbg00", 314, 136},
    {"uismbg90", 314, 136},
    {"uispbg00", 448, 262},
    {"uispbg90", 448, 262},
    {"uitalk384x382_00", 384, 382},
    {"uitalk384x382_01", 384, 382},
    {"uitama_layer_00", 534, 382},
    {"uitama_layer_01", 534, 382},
    {"uitmbu00", 70, 12},
    {"uitrbg00", 448, 396},
    {"uitrbg90", 448, 396},
    {"uitrbu00b", 44, 14},
    {"uitrbu03", 20, 16},
    {"uitrbu05", 170, 282},
    {"uitrbunor00", 80, 18},
    {"uitrbusuit00", 80, 18},
    {"uitrlayer01222x528", 222, 527},
    {"uitrlayer02222x528", 222, 527},
    {"uitrlayer03222x528", 222, 527},
    {"uitrsg00", 20, 16},
    {"uiturnbu70x21", 70, 21},
    {"uivdbg00", 394, 342},
    {"uivdbg90", 394, 342},
    {"uivdbu00", 22, 14},
    {"uiwidebutton", 130, 18},
    {"wold_bigmap00", 544, 544},
    // Images the screens load once they are shown or filled.
    {"petuilayer00", 366, 342},
    {"uicategory", 60, 23},
    {"uicmbu00b", 44, 14},
    {"uicmbu01b", 44, 14},
    {"uigarsbg00", 212, 68},
    {"uigilbg00", 296, 214},
    {"uihibg00", 262, 214},
    {"uihlbg00", 262, 78},
    {"uihsbg00", 586, 250},
    {"uihsbgil000_0", 384, 214},
    {"uimibg00", 556, 226},
};

// The sockets a picture shows under its keys, slots or cells: count cells of size a row, the first at
// (x, y), step apart, in rows rows as far apart (the places the bars' screens put their keys and shortcut
// slots; the item page's grid, 6 x 10 cells of 28 from its cell (12, 39) less the background's place
// (7, 18)).
struct Sockets
{
    const char* pName;
    int iX, iY, iStep, iCount, iSize;
    int iRows = 1;
};
const Sockets kSockets[] = {
    {"UIM05000", 17, 18, 33, 10, 26},
    {"UIM05002_2", 17, 18, 33, 7, 26},
    {"UIM06000", 26, 16, 33, 12, 30},
    {"UiBpBg00", 5, 21, 28, 6, 28, 10},
};

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A frame laid over a background: the backgrounds' "...bg90"/"...bg91" companions, the status window's and
// the limit gauge's frames, and the market border over an icon.
bool IsFrameName(const std::string& sName)
{
    const std::string s = Lower(sName);
    return s.find("bg9") != std::string::npos ||
           (s == "uim12090" || s == "uim01090" || s == "gauge02" || s == "uiitemcashborder");
}

// Window backgrounds drawn at an opacity below 1 over the world and the other screens (the item page's
// grid, the item document, its side panels, the status window, whose rows are written white) and the loading screen's background, stretched over the whole
// window: a dark fill, so that the light texts and the sockets on them read over whatever lies behind.
bool IsDarkPanel(const std::string& sName)
{
    const std::string s = Lower(sName);
    return s == "uibpbg00" || s == "uiitemdoc" || s == "uilyric03" || s == "uiloadpic00" || s == "uisybg00" ||
           s == "uiskbg00" || s == "uim01000" || s == "uim12000";
}

const int kCaptionHeight = 20;

// A dark window background raised by a bevel; with a caption, a light band over its top 20 rows, where
// the window's title is written in a dark font (the system menu's, the skill window's).
ArtPicture PanelPicture(const std::string& sName, int iWidth, int iHeight, bool bCaption)
{
    const uint32_t uColour = ArtColour(sName);
    ArtPicture p(iWidth, iHeight, uColour);
    Bevel(p, 0, 0, iWidth, iHeight, uColour, false);
    if (bCaption)
        p.Fill(2, 2, iWidth - 4, kCaptionHeight - 2, Mix(kEdge, 0xFFFFFF, 96));
    return p;
}

// A window of nine pieces ("<set>_cornerTL" ... "<set>_center", cut as the nine-grid view cuts the window
// at its corner values), drawn whole at the window's size and cut, so the pieces join into one picture: a
// panel set is one dark fill with a light caption band over its top 20 rows (the title's dark font is
// written there); a frame set is only the window's border and the caption band's lower edge.
struct NineSet
{
    const char* pSet;
    int iWidth, iHeight, iTLX, iTLY, iBRX, iBRY;
    bool bFrame;
};
const NineSet kNineSets[] = {
    {"UIItemDoc", 262, 392, 50, 70, 212, 350, false},
    {"uiitbg90", 262, 392, 50, 70, 212, 350, true},
};
ArtPicture NineWhole(const NineSet& n)
{
    const uint32_t uColour = ArtColour(n.pSet);
    if (n.bFrame)
    {
        ArtPicture p(n.iWidth, n.iHeight, kArtKey);
        p.Frame(0, 0, n.iWidth, n.iHeight, Lighter(uColour), 2);
        p.Fill(2, kCaptionHeight, n.iWidth - 4, 1, Lighter(uColour));
        return p;
    }
    return PanelPicture(n.pSet, n.iWidth, n.iHeight, true);
}

// The piece of a nine-piece set the name gives; false for any other name.
bool NinePiece(const std::string& sName, ArtPicture& piece)
{
    for (const NineSet& n : kNineSets)
    {
        // Suffix, x, y, width, height, as the nine-grid view places its parts.
        const int cw = n.iBRX - n.iTLX, ch = n.iBRY - n.iTLY, rw = n.iWidth - n.iBRX, bh = n.iHeight - n.iBRY;
        const struct
        {
            const char* pSuffix;
            int x, y, w, h;
        } parts[] = {
            {"_cornerTL", 0, 0, n.iTLX, n.iTLY},      {"_cornerTR", n.iBRX, 0, rw, n.iTLY},
            {"_cornerBL", 0, n.iBRY, n.iTLX, bh},     {"_cornerBR", n.iBRX, n.iBRY, rw, bh},
            {"_borderT", n.iTLX, 0, cw, n.iTLY},      {"_borderR", n.iBRX, n.iTLY, rw, ch},
            {"_borderB", n.iTLX, n.iBRY, cw, bh},     {"_borderL", 0, n.iTLY, n.iTLX, ch},
            {"_center", n.iTLX, n.iTLY, cw, ch},
        };
        for (const auto& part : parts)
        {
            if (Lower(std::string(n.pSet) + part.pSuffix) != Lower(sName))
                continue;
            const ArtPicture whole = NineWhole(n);
            piece = ArtPicture(part.w, part.h, kArtKey);
            for (int y = 0; y < part.h; ++y)
                for (int x = 0; x < part.w; ++x)
                    piece.pixels[static_cast<size_t>(y) * part.w + x] = whole.At(part.x + x, part.y + y);
            return true;
        }
    }
    return false;
}

// The picture of one screen image: a nine-piece set's piece, a frame's border, one flat fill for the
// stretched loading background (a bevel scaled 40 times over would be a blur), the system menu's and
// the skill window's captioned panels, else the raised cell.
ArtPicture ImagePictureOf(const ScreenImage& s)
{
    ArtPicture piece;
    if (NinePiece(s.pName, piece))
        return piece;
    if (IsFrameName(s.pName))
        return FramePicture(s.pName, s.iWidth, s.iHeight);
    if (Lower(s.pName) == "uiloadpic00")
        return ArtPicture(s.iWidth, s.iHeight, ArtColour(s.pName));
    if (Lower(s.pName) == "uisybg00" || Lower(s.pName) == "uiskbg00")
        return PanelPicture(s.pName, s.iWidth, s.iHeight, true);
    return ScreenPicture(s.pName, s.iWidth, s.iHeight, s.pLabel);
}

// The cells of one table line: the quoted texts after "RAWDATA:" or on a line of their own.
std::vector<std::string> Cells(const std::string& sLine)
{
    std::vector<std::string> cells;
    size_t i = sLine.find('"');
    while (i != std::string::npos)
    {
        const size_t j = sLine.find('"', i + 1);
        if (j == std::string::npos)
            break;
        cells.push_back(sLine.substr(i + 1, j - i - 1));
        i = sLine.find('"', j + 1);
    }
    return cells;
}

// The upper-case first letter of a name ("?" for none).
std::string Initial(const std::string& sName)
{
    return std::string(1, sName.empty() ? '?' : static_cast<char>(std::toupper(static_cast<unsigned char>(sName[0]))));
}

// Item icons: one per icon name the item table gives (cell 7), the item's grid size (cells 5 and 6)
// times the backpack's 28-pixel cell; the icon colour with the name's colour in the middle.
void AddItemIcons(const std::string& sSampleDir, std::vector<ArtFile>& files)
{
    std::ifstream in(sSampleDir + "/data/table/items.tab");
    std::string sLine;
    std::vector<std::string> done;
    while (std::getline(in, sLine))
    {
        const std::vector<std::string> c = Cells(sLine);
        if (c.size() < 8 || c[7].empty() || std::find(done.begin(), done.end(), Lower(c[7])) != done.end())
            continue;
        done.push_back(Lower(c[7]));
        const int w = std::clamp(std::atoi(c[5].c_str()), 1, 9) * 28;
        const int h = std::clamp(std::atoi(c[6].c_str()), 1, 9) * 28;
        ArtPicture p(w, h, kArtIcon);
        p.Frame(0, 0, w, h, Lighter(kArtIcon));
        p.Fill(w / 4, h / 4, w / 2, h / 2, ArtColour(c[7]));
        // The item's initial tells it from other items.
        Label(p, w / 4, h / 4, w / 2, h / 2, Initial(c[1]));
        files.push_back({"data/image/" + c[7] + ".tga", ArtTga(p)});
    }
}

// Skill icons: one per icon name the skill tables give (data/table/skill.tab, its first table: cell 2
// and the icon cell 66, which the limit gauge's form icon shows; data/table/jobskill.tab, its first
// table's cell 2), 28-pixel cells in two columns and three rows, each the skill ground with the skill's
// initial (cell 1): the skill window clips row 0, its first cell (greyed) for a passive skill, the second
// for an active one; the limit gauge clips column 0, row 0 while the skill cannot be used and row 1 once
// it can; the shortcut bar clips column 0, row 2.
void AddSkillIcons(const std::string& sSampleDir, std::vector<ArtFile>& files)
{
    std::vector<std::string> done;
    const struct
    {
        const char* pTable;
        std::vector<size_t> iconCells;
    } tables[] = {{"skill", {2, 66}}, {"jobskill", {2}}};
    for (const auto& t : tables)
    {
        std::ifstream in(sSampleDir + "/data/table/" + t.pTable + ".tab");
        std::string sLine;
        int iTables = 0;
        while (std::getline(in, sLine) && iTables <= 1)
        {
            if (sLine.rfind("TABLE:", 0) == 0)
                ++iTables;
            const std::vector<std::string> c = Cells(sLine);
            if (iTables != 1 || c.size() < 3)
                continue;
            for (size_t iCell : t.iconCells)
            {
                if (iCell >= c.size() || c[iCell].empty() ||
                    std::find(done.begin(), done.end(), Lower(c[iCell])) != done.end())
                    continue;
                done.push_back(Lower(c[iCell]));
                ArtPicture p(56, 84, kArtSkill);
                for (int r = 0; r < 3; ++r)
                    for (int k = 0; k < 2; ++k)
                    {
                        Bevel(p, 28 * k, 28 * r, 28, 28, k == 0 && r == 0 ? Mix(kArtSkill, 0x808080, 128) : kArtSkill,
                              false);
                        Label(p, 28 * k, 28 * r, 28, 28, Initial(c[1]));
                    }
                files.push_back({"data/image/" + c[iCell] + ".tga", ArtTga(p)});
            }
        }
    }
}

} // namespace

ArtPicture::ArtPicture(int iW, int iH, uint32_t uFill)
    : iWidth(iW), iHeight(iH), pixels(static_cast<size_t>(iW) * static_cast<size_t>(iH), uFill)
{
}

void ArtPicture::Fill(int x, int y, int w, int h, uint32_t uRgb)
{
    for (int yy = std::max(0, y); yy < std::min(iHeight, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(iWidth, x + w); ++xx)
            pixels[static_cast<size_t>(yy) * iWidth + xx] = uRgb;
}

void ArtPicture::Frame(int x, int y, int w, int h, uint32_t uRgb, int iLine)
{
    Fill(x, y, w, iLine, uRgb);
    Fill(x, y + h - iLine, w, iLine, uRgb);
    Fill(x, y, iLine, h, uRgb);
    Fill(x + w - iLine, y, iLine, h, uRgb);
}

void ArtPicture::Text(int x, int y, int iHeight, const std::string& sText, uint32_t uRgb)
{
    std::unique_ptr<Pf::TextFont> font(Pf::CreateTextFont("", iHeight, 0));
    if (!font)
        return;
    std::u32string text(sText.begin(), sText.end());
    // The font adds its colour by coverage onto black; mixed here onto what is under it.
    std::vector<uint32_t> ink(pixels.size(), 0);
    font->DrawText(ink.data(), iWidth, this->iHeight, x, y, text, 0xFFFFFF, 0);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const uint32_t a = ink[i] & 0xFF;
        if (a == 0)
            continue;
        uint32_t out = 0;
        for (int s = 0; s < 24; s += 8)
        {
            const uint32_t top = (uRgb >> s) & 0xFF, under = (pixels[i] >> s) & 0xFF;
            out |= ((top * a + under * (255 - a) + 127) / 255) << s;
        }
        pixels[i] = out;
    }
}

int ArtPicture::TextWidth(int iHeight, const std::string& sText)
{
    std::unique_ptr<Pf::TextFont> font(Pf::CreateTextFont("", iHeight, 0));
    return font ? font->MeasureText(std::u32string(sText.begin(), sText.end()), 0) : 0;
}

std::string ArtTga(const ArtPicture& p)
{
    std::string out(18, '\0');
    out[2] = 10;
    out[12] = static_cast<char>(p.iWidth & 0xFF);
    out[13] = static_cast<char>(p.iWidth >> 8);
    out[14] = static_cast<char>(p.iHeight & 0xFF);
    out[15] = static_cast<char>(p.iHeight >> 8);
    out[16] = 24;
    out[17] = 0x20;
    auto put = [&out](uint32_t u)
    {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
        out += static_cast<char>((u >> 16) & 0xFF);
    };
    for (int y = 0; y < p.iHeight; ++y)
    {
        const uint32_t* row = p.pixels.data() + static_cast<size_t>(y) * p.iWidth;
        const int w = p.iWidth;
        int x = 0;
        while (x < w)
        {
            int n = 1;
            while (x + n < w && n < 128 && row[x + n] == row[x])
                ++n;
            if (n > 1)
            {
                out += static_cast<char>(0x80 | (n - 1));
                put(row[x]);
            }
            else
            {
                // A raw packet up to the next run of two.
                n = 1;
                while (x + n < w && n < 128 && (x + n + 1 >= w || row[x + n] != row[x + n + 1]))
                    ++n;
                out += static_cast<char>(n - 1);
                for (int k = 0; k < n; ++k)
                    put(row[x + k]);
            }
            x += n;
        }
    }
    return out;
}

uint32_t ArtColour(const std::string& sName)
{
    // FNV-1a of the lower-case name; each channel in 48-207, away from the key and from black and white.
    uint32_t h = 2166136261u;
    for (char c : Lower(sName))
    {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Mixed, so names that differ in their last letter differ in every channel.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
        out |= (48 + ((h >> s) & 0xFF) * 160 / 256) << s;
    // Away from the sample region's ground (76, 140, 64) the HUD lies over: channels turned round.
    auto near = [](uint32_t a, uint32_t b)
    {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) >= 40)
                return false;
        return true;
    };
    if (near(out, 0x4C8C40))
        out = ((out << 8) & 0xFFFF00) | (out >> 16);
    return IsDarkPanel(sName) ? Mix(out, 0x000000, 176) : out;
}

ArtPicture ScreenPicture(const std::string& sName, int iWidth, int iHeight, const char* pLabel)
{
    const uint32_t uFill = ArtColour(sName);
    ArtPicture p(iWidth, iHeight * 3, uFill);
    for (int r = 0; r < 3; ++r)
    {
        // Idle, mouse in (brighter, a white rim) and pressed (sunk in).
        const int y = r * iHeight;
        Bevel(p, 0, y, iWidth, iHeight, r == 1 ? Mix(uFill, 0xFFFFFF, 64) : uFill, r == 2);
        if (r == 1)
            p.Frame(0, y, iWidth, iHeight, 0xFFFFFF);
        for (const Sockets& k : kSockets)
            if (Lower(k.pName) == Lower(sName))
                for (int j = 0; j < k.iRows; ++j)
                    for (int i = 0; i < k.iCount; ++i)
                        Socket(p, k.iX + i * k.iStep, y + k.iY + j * k.iStep, k.iSize, k.iSize);
        if (pLabel)
            Label(p, r == 2 ? 1 : 0, y + (r == 2 ? 1 : 0), iWidth, iHeight, pLabel);
    }
    return p;
}

ArtPicture ImagePicture(const ScreenImage& image)
{
    return ImagePictureOf(image);
}

ArtPicture FramePicture(const std::string& sName, int iWidth, int iHeight)
{
    ArtPicture p(iWidth, iHeight, kArtKey);
    p.Frame(0, 0, iWidth, iHeight, Lighter(ArtColour(sName)));
    return p;
}

std::vector<ArtPicture> DamageFrames(const std::string& sName, int iSize)
{
    std::vector<ArtPicture> frames;
    for (int i = 0; i < 13; ++i)
    {
        ArtPicture p(iSize, iSize, 0x000000);
        if (i < 10)
            p.Text(iSize / 4, 0, iSize, std::string(1, static_cast<char>('0' + i)), ArtColour(sName));
        frames.push_back(p);
    }
    return frames;
}

std::vector<ArtFile> SampleArt(const std::string& sSampleDir)
{
    std::vector<ArtFile> files;
    for (const auto& [sName, picture] : LoginPictures())
        files.push_back({"data/image/" + sName + ".tga", ArtTga(picture)});
    for (const ScreenImage& s : kScreenImages)
        files.push_back({"data/image/" + std::string(s.pName) + ".tga", ArtTga(ImagePictureOf(s))});
    AddItemIcons(sSampleDir, files);
    AddSkillIcons(sSampleDir, files);
    for (ArtFile& f : BoardTextures())
        files.push_back({"data/texture/" + f.sPath, std::move(f.sBytes)});
    for (auto* pEffect : {AuraEffect, HitEffect, FocusEffect})
        for (ArtFile& f : pEffect())
            files.push_back(std::move(f));
    return files;
}

namespace
{
// One additive billboard at the character's middle (black adds nothing, so it is not seen), its keys
// tinted; the effect file and its texture, both named sName.
std::vector<ArtFile> BoardEffect(const std::string& sName, float fWidth, float fHeight, std::vector<EffectKeySpec> keys,
                                 const ArtPicture& texture)
{
    EffectChannelSpec board;
    board.sType = "BILLBOARD";
    board.sName = "Board_1";
    board.sTexture = sName;
    board.iBlendMode = 1;
    for (EffectKeySpec& k : keys)
        k.afPosition[2] = 50.0f;
    board.keys = std::move(keys);
    EffectFileBytes own;
    own.Float(fWidth).Float(fHeight);
    board.ownFields = own.Bytes();
    const std::vector<uint8_t> bytes = EffectFile({board});
    return {{"data/efficacy/" + sName + ".ef", std::string(bytes.begin(), bytes.end())},
            {"data/texture/" + sName + ".tga", ArtTga(texture)}};
}

// Keys at the times, each scaled and tinted by the colour times its strength.
std::vector<EffectKeySpec> TintedKeys(const std::vector<std::array<float, 3>>& timeScaleStrength, std::array<float, 3> colour)
{
    std::vector<EffectKeySpec> keys;
    for (const auto& [fTime, fScale, fStrength] : timeScaleStrength)
    {
        EffectKeySpec k;
        k.fTime = fTime;
        for (float& f : k.afScale)
            f = fScale;
        for (int i = 0; i < 3; ++i)
            k.afColour[i] = fStrength * colour[static_cast<size_t>(i)];
        keys.push_back(k);
    }
    return keys;
}

// A 64-square picture on black, each pixel's strength (0-256) of the colour given by its distance
// from the middle.
template <typename Strength> ArtPicture RoundPicture(uint32_t uColour, Strength strength)
{
    ArtPicture p(64, 64, 0x000000);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const double d = std::hypot(x - 31.5, y - 31.5);
            if (d < 31.5)
                p.pixels[static_cast<size_t>(y) * 64 + x] = Mix(0x000000, uColour, std::clamp(strength(d), 0, 256));
        }
    return p;
}
} // namespace

// The limit-over skill's lasting effect ("overdrive_aura", data/efficacy): a gold ring looping a
// second, slowly growing and back.
std::vector<ArtFile> AuraEffect()
{
    return BoardEffect("overdrive_aura", 90.0f, 120.0f, TintedKeys({{0.0f, 1.0f, 1.0f}, {0.5f, 1.15f, 1.0f}, {1.0f, 1.0f, 1.0f}}, {1.0f, 0.85f, 0.4f}),
                       RoundPicture(kGold, [](double d) { return d > 20 ? static_cast<int>(256 - std::fabs(d - 26) * 40) : 0; }));
}

// A hit's burst ("n_hit"): a small white-yellow flash, swelling and gone in 0.3 s.
std::vector<ArtFile> HitEffect()
{
    return BoardEffect("n_hit", 36.0f, 36.0f, TintedKeys({{0.0f, 0.6f, 1.0f}, {0.1f, 1.0f, 0.9f}, {0.3f, 1.2f, 0.0f}}, {1.0f, 0.95f, 0.75f}),
                       RoundPicture(0xFFF2C0, [](double d) { return static_cast<int>(256 - d * 9); }));
}

// The character choice's focus ("qmexp_ef001"): a soft pale glow ring, breathing over 1.6 s.
std::vector<ArtFile> FocusEffect()
{
    return BoardEffect("qmexp_ef001", 80.0f, 80.0f, TintedKeys({{0.0f, 1.0f, 0.5f}, {0.8f, 1.08f, 0.8f}, {1.6f, 1.0f, 0.5f}}, {1.0f, 0.9f, 0.65f}),
                       RoundPicture(0xFFE8A8, [](double d) { return static_cast<int>(220 - std::fabs(d - 24) * 28); }));
}

std::vector<ArtFile> BoardTextures()
{
    std::vector<ArtFile> files;
    for (const char* pName : {"kmath", "kmathg", "kmathc", "kmathb", "kmathgray"})
    {
        const std::vector<ArtPicture> frames = DamageFrames(pName, 32);
        for (size_t i = 0; i < frames.size(); ++i)
        {
            char acNumber[8];
            std::snprintf(acNumber, sizeof acNumber, "%02d", static_cast<int>(i));
            files.push_back({std::string(pName) + acNumber + ".tga", ArtTga(frames[i])});
        }
    }
    for (const char* pName : {"kcombo", "kmiss"})
    {
        ArtPicture p(64, 32, 0x000000);
        p.Frame(0, 0, 64, 32, ArtColour(pName));
        p.Text(6, 8, 16, pName[1] == 'c' ? "COMBO" : "MISS", ArtColour(pName));
        files.push_back({std::string(pName) + ".tga", ArtTga(p)});
    }
    return files;
}

void WriteArtFiles(const std::string& sFolder, const std::vector<ArtFile>& files)
{
    for (const ArtFile& f : files)
        std::ofstream(sFolder + "/" + f.sPath, std::ios::binary)
            .write(f.sBytes.data(), static_cast<std::streamsize>(f.sBytes.size()));
}

void WriteScreenImages(const std::string& sFolder, const std::vector<ScreenImage>& images)
{
    for (const ScreenImage& s : images)
    {
        std::ofstream out(sFolder + "/" + s.pName + ".tga", std::ios::binary);
        const std::string sBytes = ArtTga(ImagePictureOf(s));
        out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
    }
}
} // namespace qmtest
