/*
 * Defines two strings that other files share through the header.
 */
#include "store/student.h"

namespace reliabilitylab {

QString StudentSurname;
QString StudentGroup;

} // namespace reliabilitylab
