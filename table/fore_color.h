#pragma once
// A label's fore colour, kept in its palette so that it can be read back and
// compared, as the pay-table blinking does.

#include <QColor>

class QWidget;

namespace morvane {

QColor ForeColor(const QWidget& control);
void SetForeColor(QWidget& control, const QColor& color);

}  // namespace morvane
