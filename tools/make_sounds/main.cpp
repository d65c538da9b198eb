// make-sounds <sounds-folder>: writes deal.wav and win.wav.
#include <cstdio>
#include <string>

#include "synth.h"
#include "wav.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sounds <sounds-folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = sound::WriteWav(folder + "/deal.wav", sound::DealSnap(), sound::kRate);
  // The call comes before && so the second file is tried even if the first failed; the other way
  // round it would be skipped.
  ok = sound::WriteWav(folder + "/win.wav", sound::WinChime(), sound::kRate) && ok;
  if (!ok) std::fprintf(stderr, "make-sounds: cannot write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
