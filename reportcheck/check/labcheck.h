#pragma once
#include "check/pdfreport.h"
#include "report/labdata.h"

#include <QList>
#include <QStringList>

namespace reportcheck {

// reliabilitylab's report checked: every series point calculated again from
// its recorded generator state through the work window's calculation, its
// figures compared with the data, and the report's tables, made of the
// figures calculated again by the report's own code, looked for in the
// page text.
struct LabCheck {
    QStringList differences;   // each one names the figure
    int experiments = 0;
    int points = 0;            // points calculated again
    QList<quint64> states;     // the generator states of the trials
};

LabCheck CheckLabReport(const reliabilitylab::LabData::Report &data, const PdfReport &pdf);

// The index of the experiment's last calculated point among its points, if
// it can be calculated again; −1 otherwise.
int lastIndexOf(const reliabilitylab::LabData::Experiment &x);

} // namespace reportcheck
