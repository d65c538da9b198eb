#pragma once
// Stand-in for the display: offers the modes a test lists, records every
// mode change and answers it with a scripted result code.

#include <cstdint>
#include <vector>

#include "shell/display_mode.h"

namespace morvane::testing {

class FakeDisplayService : public DisplayService {
 public:
  // Installs itself as the current display; restores the real one when
  // destroyed.
  FakeDisplayService() { SetDisplayService(this); }
  ~FakeDisplayService() override { SetDisplayService(nullptr); }

  // Appends an offered mode; its id is its place in the list, from 1.
  FakeDisplayService& Offer(int width, int height, int bitsPerPixel) {
    modes.push_back({width, height, bitsPerPixel, static_cast<unsigned long>(modes.size() + 1)});
    return *this;
  }

  std::vector<DisplayModeRecord> Modes() override { return modes; }

  // A change that gives 0 also makes the mode the screen's size.
  std::int32_t ChangeMode(const DisplayModeRecord& mode) override {
    changes.push_back(mode);
    if (result == 0) {
      screenWidth = mode.width;
      screenHeight = mode.height;
    }
    return result;
  }

  int ScreenWidth() override { return screenWidth; }
  int ScreenHeight() override { return screenHeight; }
  int Planes() override { return planes; }
  int BitsPixel() override { return bitsPixel; }

  std::vector<DisplayModeRecord> modes;
  std::vector<DisplayModeRecord> changes;  // every mode handed to ChangeMode
  std::int32_t result = 0;                 // what ChangeMode answers
  int screenWidth = 1280;
  int screenHeight = 1024;
  int planes = 1;
  int bitsPixel = 24;
};

}  // namespace morvane::testing
