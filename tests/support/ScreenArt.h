#pragma once
// The screen art of the sample data and the screen tests: plain generated pictures under the names the
// screens load. Each element is a colour of its own (taken from its name), raised by a bevel of lighter
// and darker edges, so a read-back can tell it by its middle; a frame laid over a background is only its
// border. Keys and tabs carry a short label, item and skill icons a letter of their own. Magenta
// (255, 0, 255) is the colour key, so it stands for "transparent". Files are run-length TGA, 24 bits, top
// row first.
#include <cstdint>
#include <string>
#include <vector>

namespace qmtest
{
// 0xRRGGBB pixels, rows top first.
struct ArtPicture
{
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint32_t> pixels;

    ArtPicture() = default;
    ArtPicture(int iW, int iH, uint32_t uFill);
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * iWidth + x]; }
    void Fill(int x, int y, int w, int h, uint32_t uRgb);
    void Frame(int x, int y, int w, int h, uint32_t uRgb, int iWidth = 1);
    // Text in our font (the client's FreeType font system), its top-left corner at (x, y); nothing
    // when no font can be made.
    void Text(int x, int y, int iHeight, const std::string& sText, uint32_t uRgb);
    // The width Text gives the text at that height (0 when no font can be made).
    static int TextWidth(int iHeight, const std::string& sText);
};

const uint32_t kArtKey = 0xFF00FF;
// Every item icon's ground, brighter in red than any element colour: a check can find an icon without
// knowing its item.
const uint32_t kArtIcon = 0xE8C038;

// Run-length TGA, 24 bits, top row first; runs never cross a row.
std::string ArtTga(const ArtPicture& picture);

// One file of the art: its path under the sample folder ("data/image/uim06000.tga") and its bytes.
struct ArtFile
{
    std::string sPath;
    std::string sBytes;
};

// Every picture of the sample data. The item icons are the ones the item table (data/table/items.tab
// of the sample folder) names, at their grid size.
std::vector<ArtFile> SampleArt(const std::string& sSampleDir);

// The element colour the writer gives a name (letter case does not count).
uint32_t ArtColour(const std::string& sName);

// The picture the writer makes for one screen image name at its cell size: the element's colour, raised
// by a bevel, three state rows stacked (idle, mouse in with a white rim, pressed and sunk in) so a button
// finds each of its states. A bar's strip shows sockets where its keys or slots sit. A label (a tab's
// number, a key's short word) is written centred on each row in our font.
ArtPicture ScreenPicture(const std::string& sName, int iWidth, int iHeight, const char* pLabel = nullptr);
// Only the border (a frame laid over a background).
ArtPicture FramePicture(const std::string& sName, int iWidth, int iHeight);
// The 13 frames of a floating-number texture ("kmath" ...), each iSize square on black (the boards'
// colour key): the digits 0-9 in the name's colour, then three empty frames (the last is the board's
// blank).
std::vector<ArtPicture> DamageFrames(const std::string& sName, int iSize);

// The floating numbers' textures, as the world looks for them: "kmath00.tga" ... "kmath12.tga" and the
// other four styles' (kmathg, kmathc, kmathb, kmathgray), then the combo and miss boards' "kcombo.tga"
// and "kmiss.tga".
std::vector<ArtFile> BoardTextures();
// The limit-over skill's lasting effect, "data/efficacy/overdrive_aura.ef", and its texture
// "data/texture/overdrive_aura.tga".
std::vector<ArtFile> AuraEffect();
// A hit's burst, "data/efficacy/n_hit.ef", and the character choice's focus,
// "data/efficacy/qmexp_ef001.ef", each with its texture "data/texture/<name>.tga".
std::vector<ArtFile> HitEffect();
std::vector<ArtFile> FocusEffect();
// Writes the files into a folder, their paths taken under it.
void WriteArtFiles(const std::string& sFolder, const std::vector<ArtFile>& files);

// Writes the screen images of the names into a folder as "<name>.tga", each at its cell size.
struct ScreenImage
{
    const char* pName;
    int iWidth, iHeight;
    const char* pLabel = nullptr;
};
void WriteScreenImages(const std::string& sFolder, const std::vector<ScreenImage>& images);
// The picture written for one screen image: ScreenPicture or FramePicture as the name asks; a piece of a
// nine-piece window ("UIItemDoc_center", "uiitbg90_cornerTL" ...) cut from the window drawn whole; a
// dark panel for a window background drawn see-through; one flat fill for the stretched loading
// background.
ArtPicture ImagePicture(const ScreenImage& image);
} // namespace qmtest
