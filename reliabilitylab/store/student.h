#pragma once
#include <QString>

namespace reliabilitylab {

// The student's entry on the main window, kept for the run.
extern QString StudentSurname;
extern QString StudentGroup;

} // namespace reliabilitylab
