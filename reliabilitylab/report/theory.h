#pragma once

namespace LabReport {
class Canvas;
}

namespace reliabilitylab {

// "Краткие теоретические сведения": the link availability from K and the
// length, the length rule, the rank of a path, M(x) and M(x)отн, P*, the
// estimate, its interval and the exact value, with the formulas set.
void TheorySection(LabReport::Canvas &canvas);

} // namespace reliabilitylab
