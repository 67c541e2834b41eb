#pragma once
#include "check/pdfreport.h"
#include "report/plandata.h"

#include <QStringList>

namespace reportcheck {

// channelplanlab's report checked: the plan check run again on the plan and
// the sums row of the data, its verdict compared with the one recorded and
// looked for in the page text, the paths table rows made from the plan and
// looked for there too.
struct PlanCheckResult {
    QStringList differences;
    int paths = 0;
};

PlanCheckResult CheckPlanReport(const channelplanlab::PlanData::Report &data, const PdfReport &pdf);

} // namespace reportcheck
