// Save Award and the award window's memory, on the offscreen platform: the
// encoding of the 800 x 600 bitmap, its write to a file, and the heap the
// window takes for its picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <malloc.h>

#include "assets/assets.h"
#include "records/bitmap_file.h"
#include "records/royal_flush_window.h"

namespace morvane {
namespace {

QImage Award() { return QImage(QStringLiteral(":/pictures/award.png")); }

void BM_EncodeAward(benchmark::State& state) {
  const QImage picture = Award();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeBitmap24(picture));
}
BENCHMARK(BM_EncodeAward)->Unit(benchmark::kMillisecond);

// Encoding and replacing the file, as Save Award does.
void BM_SaveAward(benchmark::State& state) {
  const QImage picture = Award();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("award.bmp"));
  for (auto _ : state) WriteBitmapFile(path, picture);
}
BENCHMARK(BM_SaveAward)->Unit(benchmark::kMillisecond);

// Heap in use, large blocks included (malloc maps the picture's buffers).
double HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// What loading the window costs, and what it still holds once it has been
// shown and painted.
void BM_AwardWindowHeap(benchmark::State& state) {
  double loaded = 0, shown = 0;
  for (auto _ : state) {
    const double before = HeapBytes();
    auto* window = new frmRoyalFlush;
    loaded = HeapBytes() - before;
    window->show();
    QApplication::processEvents();
    window->grab();
    shown = HeapBytes() - before;
    delete window;
    QApplication::processEvents();
  }
  state.counters["loaded_bytes"] = loaded;
  state.counters["shown_bytes"] = shown;
}
BENCHMARK(BM_AwardWindowHeap)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  morvane::InitAssets();
  // One window first, so that fonts and styles loaded once count for none.
  delete new morvane::frmRoyalFlush;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
