#pragma once
// Fonts and colours as the windows are designed: font sizes in pixels, so
// the layout does not move with the screen's DPI, and colours given as
// blue-green-red values.

#include <QColor>
#include <QFont>
#include <cstdint>

namespace morvane {

// Maps the design's font families to the faces this system has
// ("MS Sans Serif" to Liberation Sans). Call once after QApplication exists.
void InstallFontSubstitutes();

// A font of the family at a pixel height (9.75 pt = 13 px at 96 dpi).
QFont PixelFont(const char* family, int pixels, bool bold = false, bool italic = false);

// &H00BBGGRR& to a colour.
constexpr QColor FromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace morvane
