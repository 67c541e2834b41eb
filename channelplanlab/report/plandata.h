#pragma once
#include "common/report/reportfile.h"
#include "report/planreport.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace channelplanlab {

// The report's own data, attached to its PDF as a JSON file
// (docs/reportdata.md): the graph, the weights, the requirements, the
// paths with their amounts, the sums row the last check read and what that
// check said. From it the check can be run again.
namespace PlanData {

constexpr int Version = 1;
QString fileName();    // "channelplanlab-data.json"
QString programName(); // "channelplanlab"

struct Report {
    int version = Version;
    QString program;
    QString programVersion;
    QDateTime made;
    QString locale;
    PlanModel model;            // nodes, links, weights, requirements, paths
    PlanCheck check;            // done, verdict, messages, typed, residuals
    QList<QStringList> table;   // the paths table as the report prints it
};

Report Collect(const PlanReportInput &in);
QByteArray ToJson(const Report &report);
// The data of the report of `in` as the PDF's attached file.
LabReport::Attachment AttachmentOf(const PlanReportInput &in);
// False with a Russian reason when the data are not such or break the
// model's rules (nodes, degrees, paths along links, value ranges).
bool FromJson(const QByteArray &json, Report *report, QString *why);

} // namespace PlanData

} // namespace channelplanlab
