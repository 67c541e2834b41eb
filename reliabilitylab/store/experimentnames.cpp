/*
 * Forms experiment names from one pattern, so a list entry and a single name agree; index 0 holds
 * experiment 1.
 */
#include "store/experimentnames.h"

#include "store/store.h"

namespace reliabilitylab {

QString ExperimentName(int e)
{
    return QStringLiteral("Опыт N%1").arg(e);
}

QStringList ExperimentNames()
{
    QStringList names;
    for (int e = 1; e <= Limits::Experiments; ++e)
        names << ExperimentName(e);
    return names;
}

} // namespace reliabilitylab
