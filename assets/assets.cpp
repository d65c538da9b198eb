#include "assets.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the resource's initializer where it is used, so
// it must be used outside any namespace.
static void InitPictureResource() { Q_INIT_RESOURCE(pictures); }

namespace morvane {
void InitAssets() { InitPictureResource(); }
}  // namespace morvane
