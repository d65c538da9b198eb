#include "assets.h"

#include <QtCore/qglobal.h>

namespace morvane {
void InitAssets() { Q_INIT_RESOURCE(pictures); }
}  // namespace morvane
