#include "student.h"

QString StudentSurname;
QString StudentGroup;
