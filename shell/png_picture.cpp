/*
 * Decodes PNG pictures with the reader fixed to that format, and wraps the application's style so
 * that some of its icons are read the same way. Pixmaps and icons are built on PngImage. In the
 * style, standardIcon chooses a file name prefix, gathers the matching pictures into one icon, and
 * leaves the request to the base style when it has no prefix or finds no picture.
 */
#include "shell/png_picture.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QProxyStyle>
#include <QStyleOption>

namespace morvane {

QImage PngImage(const QString& path, QSize scaledTo) {
  QImageReader reader(path, QByteArrayLiteral("png"));
  reader.setAutoDetectImageFormat(false);  // a broken file tries no other reader
  // Has to be set before read(); the default QSize() is invalid and keeps the picture's own size.
  if (scaledTo.isValid()) reader.setScaledSize(scaledTo);
  return reader.read();
}

QPixmap PngPixmap(const QString& path) { return QPixmap::fromImage(PngImage(path)); }

QIcon PngIcon(std::initializer_list<QString> paths) {
  QIcon icon;
  for (const QString& path : paths) {
    const QPixmap picture = PngPixmap(path);
    // A picture that fails to load is left out, so the icon is null only when none loads.
    if (!picture.isNull()) icon.addPixmap(picture);
  }
  return icon;
}

namespace {

// The style's own pictures of an arrow, by their file name's start.
QIcon StylePictures(const QString& prefix) {
  QIcon icon;
  const QDir folder(QStringLiteral(":/qt-project.org/styles/commonstyle/images"));
  // The digit after the dash keeps longer names out: "toolbar-ext-h" matches toolbar-ext-h-8.png
  // but not toolbar-ext-h-rtl-8.png.
  for (const QString& name : folder.entryList({prefix + QStringLiteral("-[0-9]*.png")}, QDir::Files))
    icon.addPixmap(PngPixmap(folder.filePath(name)));
  return icon;
}

// The message boxes' and dialogs' buttons: the desktop theme's icon name,
// and the style's own picture where the theme has none.
struct DialogButton {
  QStyle::StandardPixmap icon;
  // Buttons may share a theme name while their own pictures differ: OK and Yes both ask for
  // "dialog-ok".
  const char* themeName;
  const char* picture;
};
constexpr DialogButton kDialogButtons[] = {
    {QStyle::SP_DialogOkButton, "dialog-ok", "standardbutton-ok"},
    {QStyle::SP_DialogCancelButton, "dialog-cancel", "standardbutton-cancel"},
    {QStyle::SP_DialogYesButton, "dialog-ok", "standardbutton-yes"},
    {QStyle::SP_DialogNoButton, "dialog-cancel", "standardbutton-no"},
    {QStyle::SP_DialogSaveButton, "document-save", "standardbutton-save"},
    {QStyle::SP_DialogOpenButton, "document-open", "standardbutton-open"},
    {QStyle::SP_DialogCloseButton, "window-close", "standardbutton-close"},
    {QStyle::SP_DialogApplyButton, "dialog-ok-apply", "standardbutton-apply"},
    {QStyle::SP_DialogResetButton, "edit-clear", "standardbutton-clear"},
    {QStyle::SP_DialogDiscardButton, "edit-delete", "standardbutton-delete"},
    {QStyle::SP_DialogHelpButton, "help-contents", "standardbutton-help"},
};

const DialogButton* FindDialogButton(QStyle::StandardPixmap icon) {
  for (const DialogButton& button : kDialogButtons)
    if (button.icon == icon) return &button;
  return nullptr;
}

class PngIconStyle final : public QProxyStyle {
 public:
  explicit PngIconStyle(const QString& base) : QProxyStyle(base) {}
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    // Without an option the application's direction decides; only the horizontal arrow depends on
    // it.
    const bool rtl = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    QString prefix;
    if (icon == SP_ToolBarHorizontalExtensionButton)
      prefix = rtl ? QStringLiteral("toolbar-ext-h-rtl") : QStringLiteral("toolbar-ext-h");
    else if (icon == SP_ToolBarVerticalExtensionButton)
      prefix = QStringLiteral("toolbar-ext-v");
    else if (const DialogButton* button = FindDialogButton(icon))
      // A desktop icon theme that has the button's icon is the style's choice.
      if (!QIcon::hasThemeIcon(QLatin1String(button->themeName)))
        prefix = QLatin1String(button->picture);
    // Empty for an icon not handled here, and for a dialog button that the theme can draw.
    if (!prefix.isEmpty()) {
      const QIcon pictures = StylePictures(prefix);
      if (!pictures.isNull()) return pictures;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

}  // namespace

void UsePngStyleIcons() {
  QStyle* current = QApplication::style();
  if (!current || dynamic_cast<PngIconStyle*>(current)) return;
  // setStyle may delete the style it replaces, so the wrapper gets the old style's name and makes
  // its own base from it.
  QApplication::setStyle(new PngIconStyle(current->name()));
}

}  // namespace morvane
