#pragma once
#include <QString>

// The student's entry on the main window, kept for the run.
extern QString StudentSurname;
extern QString StudentGroup;
