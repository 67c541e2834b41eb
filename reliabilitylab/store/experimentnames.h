#pragma once
#include <QString>
#include <QStringList>

namespace reliabilitylab {

// "Опыт N1" … "Опыт N4": experiment e as the experiment lists name it.
QString ExperimentName(int e);
// The names of experiments 1..4 in order.
QStringList ExperimentNames();

} // namespace reliabilitylab
