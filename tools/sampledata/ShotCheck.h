#pragma once
// Screenshots of the sample run: an X window dump (as `xwd -id WINDOW -silent` writes it, ZPixmap with
// 24 or 32 bits a pixel) read into 0xRRGGBB pixels, kept as a PNG beside it, and a table of pixel checks.
//
// A check line is "SHOT X Y COLOUR TOLERANCE LABEL": the pixel at (X, Y) of the shot SHOT
// (sample-run-SHOT.xwd) is within TOLERANCE of COLOUR (rrggbb) in every channel. A negative X or Y counts
// from the right or bottom edge (-1 is the last column), as the screens place themselves from the window's
// size. X and Y may be ranges "A:B" (both ends in): then at least three pixels of the area have the colour
// (something drawn in 3D, whose place is not fixed); with "!rrggbb" instead, some row of the area has a
// run of at least three pixels that differ from that colour (the background) by more than TOLERANCE:
// something is drawn there. Blank lines and lines from '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

namespace qmshot
{
struct Shot
{
    int iWidth = 0;
    int iHeight = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB, rows top first
    std::string sError;           // why the dump was not read; empty when it was
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * iWidth + x]; }
};

Shot ReadXwd(const std::string& sBytes);
// An 8-bit RGB PNG of the shot (the image codec's encoder).
std::string PngBytes(const Shot& shot);

struct Check
{
    std::string sShot;
    int iX = 0, iX2 = 0, iY = 0, iY2 = 0; // the area, ends in; one pixel when the same
    bool bArea = false;                   // given as a range
    bool bRun = false;                    // "!colour": a run that differs
    uint32_t uColour = 0;
    int iTolerance = 0;
    std::string sLabel;
};
// The checks of a table; a malformed line is named in sError (line number and text).
std::vector<Check> ReadChecks(const std::string& sText, std::string& sError);
// One line per failed check ("hud (4, -40) function-key bar: 102030, want 405060 +-8"); an empty list when
// every check holds.
std::vector<std::string> RunCheck(const Check& check, const Shot& shot);

// Where something of a colour is drawn: the middle (rounded down) of the pixels within iTolerance of
// uColour in the area x0..x1, y0..y1 (ends in, cut to the shot); false when fewer than three are there.
// A script clicks there, whatever the window's size put it.
bool FindColour(const Shot& shot, uint32_t uColour, int iTolerance, int x0, int y0, int x1, int y1, int& x,
                int& y);
} // namespace qmshot
