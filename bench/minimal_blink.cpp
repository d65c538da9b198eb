// The yardstick for a blinking name: a plain Qt window whose one label
// changes its text colour every 100 ms, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Straight"));
  label.setWindowTitle(QStringLiteral("One blinking label"));
  label.resize(200, 40);
  const QColor colors[] = {QColor(37, 211, 68), QColor(225, 126, 79)};
  int lit = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    lit = 1 - lit;
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colors[lit]);
    label.setPalette(palette);
  });
  timer.start(100);
  label.show();
  return app.exec();
}
