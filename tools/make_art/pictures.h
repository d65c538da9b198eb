#pragma once
// Every picture besides the card faces and backs.

#include <QImage>

namespace art {

QImage TableLogo();        // 183 x 81
QImage AboutLogo();        // 48 x 48
QImage AboutBanner();      // 365 x 161
QImage SplashLogo();       // 93 x 86
QImage AwardPicture();     // 800 x 600, RGB

// Icons keep their alpha.
QImage ChestIcon(int size);  // 32 or 128
QImage Heart(int size);      // 32 or 16
QImage Smile(int size);      // 32 or 16

}  // namespace art
