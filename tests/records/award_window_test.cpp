// The award window: its layout, Close and the close box, and Save Award
// with the bitmap it writes.
#include <QDir>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <sys/inotify.h>
#include <unistd.h>

#include "assets/assets.h"
#include "records/award_window.h"
#include "support/odd_files.h"
#include "records/royal_flush_window.h"
#include "records_fixture.h"

namespace morvane {
namespace {

using testing::Bytes;
using testing::PutBytes;

// Drives the award window through AwardDesk as a player would: ShowAward runs it modally, and the
// handlers queued in ws_.modalHandlers act in turn on the windows that open. One queue serves both
// the award and the Save dialogs nested in it, so its order decides which window a handler gets.
// QueueSave adds dialog answers at the back, and ShowAndSave puts the award's own handler in front
// of them. The tests then check the layout, when the window is kept or discarded, and the names
// and bytes of the files written.
frmRoyalFlush& AsAward(QWidget& w) { return dynamic_cast<frmRoyalFlush&>(w); }

// Builds the value from the highest byte down, as the file stores the lowest first: 36 F9 15 00
// gives 1440054. The cast matters where char is signed, since F9 would otherwise turn negative and
// set all the bits above it.
std::uint32_t U32(const QByteArray& b, int at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}
std::uint16_t U16(const QByteArray& b, int at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

// A Save dialog with no name in it selects only its folder.
bool OffersNoName(const QStringList& offered) {
  // A folder as the first entry counts as no name. The empty test has to come first, because
  // first() needs an element.
  return offered.isEmpty() || QFileInfo(offered.first()).isDir();
}

// Each test gets a new AwardDesk, while the assets are set up once, before the first test of the
// suite.
class AwardWindowTest : public testing::RecordsTest {
 protected:
  static void SetUpTestSuite() { InitAssets(); }

  // The player's part in the Save dialog: what it offered, and the answer.
  struct SaveDialogSeen {
    QStringList offered;
    // Stays false when no dialog opens, so a test that expects true also proves that the dialog
    // was shown.
    bool settingsAsDesigned = false;
  };

  // An empty path stands for Cancel. The handler keeps the seen pointer and writes through it
  // later, so the object has to outlive the ShowAndSave call that uses the answer.
  void QueueSave(const QString& path, SaveDialogSeen* seen = nullptr) {
    ws_.modalHandlers.push_back([path, seen](QWidget& w) {
      auto& dialog = dynamic_cast<QFileDialog&>(w);
      if (seen) {
        // Has to be read before selectFile below, which replaces the selection the dialog opened
        // with.
        seen->offered = dialog.selectedFiles();
        seen->settingsAsDesigned =
            dialog.acceptMode() == QFileDialog::AcceptSave &&
            dialog.testOption(QFileDialog::DontUseNativeDialog) &&
            dialog.testOption(QFileDialog::DontConfirmOverwrite) &&
            dialog.nameFilters() == QStringList{"Bitmap Files (*.bmp)"} &&
            dialog.defaultSuffix().isEmpty();
      }
      if (path.isEmpty()) {
        dialog.reject();
        return;
      }
      dialog.selectFile(path);
      // QFileDialog makes accept protected, but it is public and virtual in QDialog, so the cast
      // still reaches the file dialog's own version.
      static_cast<QDialog&>(dialog).accept();  // as the Save button does
    });
  }

  // Shows the award; inside it the player presses Save Award once per
  // queued answer, then leaves by Close.
  void ShowAndSave(int saves) {
    // The award opens before its Save dialogs, so its handler goes in front of the answers already
    // queued. Call QueueSave first, once for each save.
    ws_.modalHandlers.push_front([saves](QWidget& w) {
      // Each click returns only after its Save dialog has been answered, so the answers are used
      // up in the order they were queued.
      for (int i = 0; i < saves; ++i) AsAward(w).Command1()->click();
      EXPECT_TRUE(w.isVisible()) << "the window stays open after saving";
      AsAward(w).Command2()->click();
    });
    desk_.ShowAward();
  }

  AwardDesk desk_;
};

TEST_F(AwardWindowTest, IsLaidOutAsDesigned) {
  ws_.modalHandlers.push_back([](QWidget& w) {
    auto& award = AsAward(w);
    EXPECT_EQ(award.windowTitle(), QStringLiteral("Royal Flush"));
    const Qt::WindowFlags flags = award.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(award.geometry(), QRect(176, 122, 698, 568));
    EXPECT_EQ(award.minimumSize(), QSize(698, 568));
    // Equal minimum and maximum sizes keep the player from resizing the window.
    EXPECT_EQ(award.maximumSize(), QSize(698, 568));
    EXPECT_FALSE(award.windowIcon().pixmap(32, 32).isNull());
    EXPECT_EQ(award.Image1()->geometry(), QRect(0, 0, 697, 529));
    EXPECT_TRUE(award.Image1()->hasScaledContents());
    // The picture keeps its full 800 by 600 pixels and is only scaled for display in the 697 by
    // 529 label.
    EXPECT_EQ(award.Image1()->pixmap().size(), QSize(800, 600));
    EXPECT_EQ(award.Command1()->text(), QStringLiteral("Save Award"));
    EXPECT_EQ(award.Command1()->geometry(), QRect(96, 536, 113, 25));
    EXPECT_EQ(award.Command2()->text(), QStringLiteral("Close"));
    EXPECT_EQ(award.Command2()->geometry(), QRect(504, 536, 113, 25));
    EXPECT_EQ(award.focusWidget(), award.Command1());
    EXPECT_EQ(award.Command1()->nextInFocusChain(), award.Command2());
    // Ends the modal loop, so that ShowAward can return.
    award.Command2()->click();
  });
  desk_.ShowAward();
}

TEST_F(AwardWindowTest, CloseHidesAndTheCloseBoxDiscards) {
  ws_.modalHandlers.push_back([](QWidget& w) {
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "Escape is not Close";
    AsAward(w).Command2()->click();
    EXPECT_FALSE(w.isVisible());
  });
  desk_.ShowAward();
  frmRoyalFlush* first = desk_.Window();
  ASSERT_NE(first, nullptr) << "Close keeps it loaded";

  // Turns null when the widget is deleted, which tells a discarded window from a hidden one.
  QPointer<QWidget> shown;
  bool aliveAfterClose = false;
  ws_.modalHandlers.push_back([&](QWidget& w) {
    shown = &w;
    w.close();
    // Sampled while the handler is still running: the window may be deleted only after its modal
    // loop is done with it.
    aliveAfterClose = !shown.isNull();
  });
  desk_.ShowAward();
  EXPECT_EQ(ws_.modalShown.size(), 2u);
  EXPECT_TRUE(aliveAfterClose) << "deleted inside its own modal loop";
  EXPECT_TRUE(shown.isNull());
  EXPECT_EQ(desk_.Window(), nullptr);
}

TEST_F(AwardWindowTest, SaveWritesThePictureAsA24BitBitmap) {
  const QString path = InFolder(QStringLiteral("award.bmp"));
  SaveDialogSeen seen;
  QueueSave(path, &seen);
  ShowAndSave(1);
  EXPECT_TRUE(seen.settingsAsDesigned);
  EXPECT_TRUE(ws_.messages.empty());

  const QByteArray bmp = Bytes(path);
  // 800 pixels of 3 bytes make rows of 2400, already a multiple of four, so 54 + 600 * 2400 =
  // 1440054. A shorter file must stop the test here, since the checks below index into it.
  ASSERT_EQ(bmp.size(), 1440054);
  EXPECT_EQ(bmp.left(2), QByteArray("BM"));
  struct Field {
    int at;
    int size;
    std::uint32_t value;
  };
  // Offset, width in bytes and expected value of the header fields. The pixels start at 54, after
  // headers of 14 and 40 bytes, and the positive height of 600 means that rows run bottom up.
  const Field fields[] = {{2, 4, 1440054}, {6, 4, 0},  {10, 4, 54},   {14, 4, 40},
                          {18, 4, 800},    {22, 4, 600}, {26, 2, 1},  {28, 2, 24},
                          {30, 4, 0},      {34, 4, 1440000}, {38, 4, 2834}, {42, 4, 2834},
                          {46, 4, 0},      {50, 4, 0}};
  for (const Field& f : fields)
    EXPECT_EQ(f.size == 4 ? U32(bmp, f.at) : U16(bmp, f.at), f.value) << "offset " << f.at;

  // Both pictures are brought to one format, so the comparison is about pixels and not about how
  // each was stored.
  const QImage picture = QImage(QStringLiteral(":/pictures/award.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture.size(), QSize(800, 600));
  QImage saved;
  ASSERT_TRUE(saved.loadFromData(bmp, "BMP"));
  EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) == picture) << "pixels differ";
  // The top-left pixel sits at the start of the last row.
  const int last = 54 + 599 * 2400;
  // Bytes are stored blue, green, red, so red is at last + 2. This looks at the raw file, without
  // relying on Qt's reader.
  EXPECT_EQ(qRgb(static_cast<unsigned char>(bmp[last + 2]), static_cast<unsigned char>(bmp[last + 1]),
                 static_cast<unsigned char>(bmp[last])),
            picture.pixel(0, 0));
}

TEST_F(AwardWindowTest, SavesOverAnExistingFileUnderExactlyTheNameChosen) {
  const QString existing = InFolder(QStringLiteral("old.bmp"));
  PutBytes(existing, QByteArray("not a picture"));
  const QString bare = InFolder(QStringLiteral("award"));
  QueueSave(existing);
  QueueSave(bare);
  ShowAndSave(2);
  EXPECT_TRUE(ws_.messages.empty()) << "no question before replacing";
  EXPECT_EQ(QFileInfo(existing).size(), 1440054);
  EXPECT_EQ(Bytes(bare), Bytes(existing)) << "two saves, two identical files";
  // The exact list shows that no ".bmp" was added to the bare name and that no other file was left
  // in the folder.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"award", "old.bmp"}));
}

TEST_F(AwardWindowTest, CancelWritesNothing) {
  const QString path = InFolder(QStringLiteral("award.bmp"));
  // The first answer serves ShowAndSave(1), the other two ShowAndSave(2), whose award handler is
  // again put in front of them.
  QueueSave(QString());
  QueueSave(path);
  QueueSave(QString());
  ShowAndSave(1);
  EXPECT_TRUE(QDir(dir_.path()).isEmpty()) << "cancelled at the first use";
  ShowAndSave(2);
  const QByteArray saved = Bytes(path);
  EXPECT_EQ(saved.size(), 1440054);
  EXPECT_TRUE(ws_.messages.empty());
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"award.bmp"});
}

TEST_F(AwardWindowTest, TheLastNameIsOfferedWhileTheWindowStaysLoaded) {
  const QString first = InFolder(QStringLiteral("first.bmp"));
  SaveDialogSeen atFirst, afterSave, afterClose, afterDiscard;
  QueueSave(first, &atFirst);
  QueueSave(QString(), &afterSave);
  ShowAndSave(2);
  EXPECT_TRUE(OffersNoName(atFirst.offered)) << atFirst.offered.join(' ').toStdString();
  EXPECT_EQ(afterSave.offered, QStringList{first});

  // Close has only hidden the window, so the name chosen in the earlier showing is still offered.
  QueueSave(QString(), &afterClose);
  ShowAndSave(1);  // the next royal flush, same window
  EXPECT_EQ(afterClose.offered, QStringList{first});

  // Closing the window this way discards it, and the remembered name goes with it.
  ws_.modalHandlers.push_back([](QWidget& w) { w.close(); });
  desk_.ShowAward();
  QueueSave(QString(), &afterDiscard);
  ShowAndSave(1);
  EXPECT_TRUE(OffersNoName(afterDiscard.offered)) << "a fresh window starts with no name";
}

// Names of the files opened in the folder while the watch was on.
QStringList Opened(int watch) {
  // Drains the watch until read finds nothing and returns -1. The descriptor must be non-blocking,
  // or the last read would wait for another event.
  QStringList names;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      // Events on the watched folder itself carry no name, and those on subfolders are skipped.
      if (event->len > 0 && !(event->mask & IN_ISDIR)) names << QString::fromLocal8Bit(event->name);
      // Records vary in length: len counts the name with its padding, so the next one starts that
      // far past the fixed part.
      at += sizeof(inotify_event) + event->len;
    }
  }
  return names;
}

// A type told from a file's content reads the file, and some reads never
// end (/proc/kmsg): the Save dialog lists a folder, and opens again on the
// last name chosen, without opening any file in it.
TEST_F(AwardWindowTest, TheSaveDialogTellsFileTypesByNameOnly) {
  const QString folder = InFolder(QStringLiteral("listed"));
  ASSERT_TRUE(QDir().mkdir(folder));
  PutBytes(folder + QStringLiteral("/notes"), QByteArray("plain words, no name to tell them by\n"));
  PutBytes(folder + QStringLiteral("/picture"), QByteArray("BM"));
  ASSERT_TRUE(testing::MakeOdd(folder + QStringLiteral("/kmsg"), testing::OddKind::Fifo));
  // Started only after the files are made, so that writing them is not counted as opening them.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_OPEN), 0);

  QStringList types;
  ws_.modalHandlers.push_back([&](QWidget& w) {
    auto& dialog = dynamic_cast<QFileDialog&>(w);
    dialog.setDirectory(folder);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    for (const char* name : {"notes", "picture", "kmsg"}) {
      const QString path = folder + QLatin1Char('/') + QLatin1String(name);
      const QModelIndex index = model->index(path);
      // The model and the icon provider are both asked for type and icon, as either could look
      // into the file.
      types << model->type(index) + QLatin1Char('|') + dialog.iconProvider()->type(QFileInfo(path));
      model->fileIcon(index);
      dialog.iconProvider()->icon(QFileInfo(path));
    }
    dialog.selectFile(folder + QStringLiteral("/award"));
    QCoreApplication::processEvents();  // what the listing has found so far
    static_cast<QDialog&>(dialog).accept();
  });
  QueueSave(QString());  // opens on the award just saved, then Cancel
  ShowAndSave(2);
  const QStringList opened = Opened(watch);
  close(watch);
  // Shows that the save took place, without which the checks below would prove little.
  EXPECT_EQ(QFileInfo(folder + QStringLiteral("/award")).size(), 1440054);
  // "award" is in the list too, so the save itself must not open the file under its final name.
  for (const char* name : {"notes", "picture", "kmsg", "award"})
    EXPECT_FALSE(opened.contains(QLatin1String(name))) << name << ": " << types.join(' ').toStdString();
}

TEST_F(AwardWindowTest, AFailedSaveIsReportedAndTheWindowStays) {
  const QString path = InFolder(QStringLiteral("award.bmp"));
  PutBytes(path, QByteArray("old"));
  QueueSave(path);
  {
    // Lives only for this block, so writing works again before the results are checked.
    testing::WritesFail fail(dir_.path());
    if (!fail.Active()) GTEST_SKIP() << "no way to make a write fail here";
    ShowAndSave(1);
  }
  ASSERT_EQ(ws_.messages.size(), 1u);
  EXPECT_EQ(ws_.messages[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(ws_.messages[0].text.contains(QStringLiteral("award.bmp")));
  // A failed save must leave the earlier file whole, neither emptied nor half written.
  EXPECT_EQ(Bytes(path), QByteArray("old"));
  EXPECT_NE(desk_.Window(), nullptr);
}

}  // namespace
}  // namespace morvane
