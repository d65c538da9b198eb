#pragma once
// The built-in pictures are all PNG, and they are read by Qt's own PNG
// reader alone: left to guess, Qt asks its GIF, ICO and JPEG plugins too,
// loading them and libjpeg into the program for nothing.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <initializer_list>

namespace morvane {

// A null picture when the file is missing or not a PNG. A valid size
// decodes straight to that many pixels, smoothly scaled.
QImage PngImage(const QString& path, QSize scaledTo = QSize());
QPixmap PngPixmap(const QString& path);
// An icon of those pictures, one size each.
QIcon PngIcon(std::initializer_list<QString> paths);

// Qt's styles read their own arrows (PNG too) through a reader that guesses:
// this puts the application's style behind one that reads the menu bar's
// extension arrows and the dialog buttons' icons with the PNG reader,
// drawing everything else as before.
// Call once the application exists; later calls do nothing.
void UsePngStyleIcons();

}  // namespace morvane
