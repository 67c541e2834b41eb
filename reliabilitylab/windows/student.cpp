/*
 * Defines two strings inside the namespace, with no initial text.
 */
#include "windows/student.h"

namespace reliabilitylab {

QString StudentSurname;
QString StudentGroup;

} // namespace reliabilitylab
