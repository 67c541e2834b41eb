#pragma once
#include <QPixmap>

namespace reliabilitylab {

// The little triangle that stands for station k in the plan preview.
QPixmap StationTriangle(int k);

} // namespace reliabilitylab
