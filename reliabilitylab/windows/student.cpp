#include "windows/student.h"

QString StudentSurname;
QString StudentGroup;
