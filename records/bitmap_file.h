#pragma once
// Windows bitmap files: 24 bits per pixel, uncompressed, rows bottom-up.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace morvane {

// The whole file: the 54-byte header, then the rows, each padded to a
// multiple of four bytes.
QByteArray EncodeBitmap24(const QImage& image);

// Replaces the file at path; throws std::runtime_error with the failure's
// description, leaving any old file whole.
void WriteBitmapFile(const QString& path, const QImage& image);

}  // namespace morvane
