#pragma once
// The table's design colours, given as blue-green-red values.

#include <QColor>

#include "shell/look.h"

namespace morvane {

inline constexpr QColor kWindowBlue = FromBgr(0x00800000);
inline constexpr QColor PayTableColor = FromBgr(0x0044D325);  // pay-table names and values
inline constexpr QColor HighlightColor = FromBgr(0x004F7EE1);  // a recognised hand's name
inline constexpr QColor kGreen = FromBgr(0x0000FF00);
inline constexpr QColor kRed = FromBgr(0x000000FF);
inline constexpr QColor kYellow = FromBgr(0x0000FFFF);
inline constexpr QColor kGrey = FromBgr(0x00808080);
inline constexpr QColor kDealBlue = FromBgr(0x00FF0000);  // the face of cmdDeal

}  // namespace morvane
