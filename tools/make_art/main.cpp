// make-art <assets-folder>: draws every picture the game loads into
// <assets-folder>/cards and <assets-folder>/pictures.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "card_face.h"
#include "pictures.h"

namespace {

bool Save(const QImage& image, const QString& path) {
  // The format is given outright, so it does not depend on the file's suffix.
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "make-art: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

// Exits with 2 for wrong usage, 1 if a folder or any picture could not be written, and 0 when all
// were saved.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-art <assets-folder>\n");
    return 2;
  }
  // Fonts need a GUI application, but never a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform plugin in this constructor, so the variable must be set before it. A
  // value already in the environment is kept.
  QGuiApplication app(argc, argv);

  const QDir root(QString::fromLocal8Bit(argv[1]));
  const QString cards = root.filePath(QStringLiteral("cards"));
  const QString pictures = root.filePath(QStringLiteral("pictures"));
  // mkpath also succeeds when the folder exists, so the tool can be run again over old output.
  if (!QDir().mkpath(cards) || !QDir().mkpath(pictures)) {
    std::fprintf(stderr, "make-art: cannot create folders under %s\n", argv[1]);
    return 1;
  }

  bool ok = true;
  for (int card = 1; card <= 52; ++card) {
    // Pads to two digits: card 7 becomes 07.
    const QString name = QStringLiteral("%1").arg(card, 2, 10, QLatin1Char('0'));
    // &= does not short-circuit, so one failed save is remembered while the remaining pictures are
    // still tried.
    ok &= Save(art::RenderCardFace(card, QSize(71, 96)), cards + "/" + name + ".png");
    // Four times 71 x 96, matching the @4x suffix.
    ok &= Save(art::RenderCardFace(card, QSize(284, 384)), cards + "/" + name + "@4x.png");
  }
  ok &= Save(art::RenderCardBack(QSize(71, 96)), cards + "/back.png");
  ok &= Save(art::RenderCardBack(QSize(284, 384)), cards + "/back@4x.png");

  // All these pictures are drawn while the array is built, before the first one is saved.
  const struct {
    const char* name;
    QImage image;
  } files[] = {
      {"logo.png", art::TableLogo()},
      {"icon.png", art::ChestIcon(32)},
      {"icon@4x.png", art::ChestIcon(128)},
      {"heart.png", art::Heart(32)},
      {"heart16.png", art::Heart(16)},
      {"award.png", art::AwardPicture()},
      {"about_logo.png", art::AboutLogo()},
      {"about_banner.png", art::AboutBanner()},
      {"splash_logo.png", art::SplashLogo()},
      {"smile.png", art::Smile(32)},
      {"smile16.png", art::Smile(16)},
  };
  for (const auto& file : files) ok &= Save(file.image, pictures + "/" + file.name);
  return ok ? 0 : 1;
}
