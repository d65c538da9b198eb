/*
 * Enters substitute families in Qt's application-wide font table and builds fonts by family name,
 * so PixelFont's callers need not name the Liberation faces themselves.
 */
#include "look.h"

namespace morvane {

void InstallFontSubstitutes() {
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
  QFont::insertSubstitution("Arial", "Liberation Sans");
  QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

QFont PixelFont(const char* family, int pixels, bool bold, bool italic) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace morvane
