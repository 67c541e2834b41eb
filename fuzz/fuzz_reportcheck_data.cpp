// Fuzzes the reading of the data a report carries, in either lab's form,
// and the check that follows it: nothing may crash, data read back are
// written and read again the same, and a small report is calculated again
// from them.
#include "check/labcheck.h"
#include "check/planreplay.h"
#include "check/reportcheck.h"
#include "report/labdata.h"
#include "report/plandata.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace reportcheck;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    int version = 0;
    KindOf(json, &version);
    PdfReport pdf;
    pdf.state = PdfReport::State::Read;
    pdf.lines << TextLine{1, QStringLiteral("Таблица 1 — Участки"), QStringLiteral("Таблица1—Участки")};

    reliabilitylab::LabData::Report lab;
    if (reliabilitylab::LabData::FromJson(json, &lab, nullptr)) {
        const QByteArray again = reliabilitylab::LabData::ToJson(lab);
        reliabilitylab::LabData::Report back;
        check(reliabilitylab::LabData::FromJson(again, &back, nullptr));
        check(reliabilitylab::LabData::ToJson(back) == again);
        int points = 0;
        for (const auto &x : lab.experiments)
            points += int(x.points.size());
        if (points <= 6)
            CheckLabReport(lab, pdf);
    }
    channelplanlab::PlanData::Report plan;
    if (channelplanlab::PlanData::FromJson(json, &plan, nullptr)) {
        const QByteArray again = channelplanlab::PlanData::ToJson(plan);
        channelplanlab::PlanData::Report back;
        check(channelplanlab::PlanData::FromJson(again, &back, nullptr));
        check(channelplanlab::PlanData::ToJson(back) == again);
        CheckPlanReport(plan, pdf);
    }
    return 0;
}
