// The yardstick for the game's start-up: a plain Qt window with 60 widgets
// (30 labels and 30 buttons in a grid) and nothing else.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Sixty widgets"));
  auto* grid = new QGridLayout(&window);
  for (int i = 0; i < 30; ++i) {
    grid->addWidget(new QLabel(QStringLiteral("Label %1").arg(i)), i / 5, (i % 5) * 2);
    grid->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i)), i / 5, (i % 5) * 2 + 1);
  }
  window.show();
  return app.exec();
}
