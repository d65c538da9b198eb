#pragma once
// The pictures are compiled in. Call once before loading any ":/" picture,
// so the resources are linked in even from a static library.

namespace morvane {
void InitAssets();
}  // namespace morvane
