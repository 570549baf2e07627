#pragma once

#include <QRgb>
#include <vector>

namespace lw {

// One skin of the built-in pack, as the few colours a user would name it by; every other
// colour of the skin is derived from these (see skin_sheet.cpp).
struct SkinScheme {
    const char* name;   // the file name without ".skn"
    QRgb window;        // window and dialog background
    QRgb windowText;    // captions on the window background
    QRgb base;          // edit boxes, lists, menus
    QRgb text;          // text on `base`
    QRgb accent;        // selection, pressed buttons, group titles
    QRgb bar;           // menu bar, tool bars, status bar
    int radius;         // corner radius of buttons, edit boxes and frames, in pixels
    bool gradient;      // buttons shaded from light to dark
    bool styled = true; // false: colours only, every control keeps the platform's shapes
};

// The pack, the default skin first.
const std::vector<SkinScheme>& skinSchemes();

} // namespace lw
