#pragma once
#include "store/store.h"

namespace reliabilitylab {

// The link matrices of store.CurrentExperiment derived from its drawing.

// Link lengths in km from the drawing (1 pixel = 0.127 km); -1 for no link.
void ComputeLinkLengths(ExperimentStore &store);
// The length in km of the link between stations i and j of experiment e as
// drawn (whether or not they are linked).
int LinkLengthKm(const ExperimentStore &store, int e, int i, int j);
// Link availabilities from the lengths and store.AvailabilityPer100Km.
void ComputeLinkAvailabilities(ExperimentStore &store);

// K raised to L/100, rounded to hundredths (ties to even).
double LinkAvailabilityFor(double k, int lengthKm);
// a rounded to hundredths: a / 0.01 with a 64-bit significand, ties to even.
double RoundAvailability(double a);

} // namespace reliabilitylab
