/*
 * Reads and writes a widget's text colour through the WindowText role of its palette.
 */
#include "table/fore_color.h"

#include <QPalette>
#include <QWidget>

namespace morvane {

QColor ForeColor(const QWidget& control) { return control.palette().color(QPalette::WindowText); }

void SetForeColor(QWidget& control, const QColor& color) {
  // Changes a copy, so the palette's other roles keep their colours.
  QPalette palette = control.palette();
  if (palette.color(QPalette::WindowText) == color) return;  // no repaint for nothing
  palette.setColor(QPalette::WindowText, color);
  control.setPalette(palette);
}

}  // namespace morvane
