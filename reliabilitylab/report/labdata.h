#pragma once
#include "common/report/reportfile.h"
#include "report/labreport.h"
#include "report/reportchart.h"
#include "report/reporttables.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>

namespace reliabilitylab {

// The report's own data, attached to its PDF as a JSON file
// (docs/reportdata.md): who did the work and when, every calculated
// experiment's network, and for every series point its K, N and L, the
// generator's starting state of its trials and the figures the report
// prints. From it every point can be calculated again.
namespace LabData {

constexpr int Version = 1;
QString fileName(); // "reliabilitylab-data.json"
QString programName(); // "reliabilitylab"

struct Step {
    qint64 total = 0;     // sum of the counts over the trials
    int mean = 0;         // the program's rounded mean
    int percent = 0;      // the program's percent of the run's peak
    bool hasEstimate = false;
    double estimate = 0;  // mean in percent of P*
    bool hasInterval = false;
    double low = 0, high = 0; // its 95 % interval
    bool hasExact = false;
    double exact = 0;     // exact expected count
};

struct Point {
    double k = 0;
    int trials = 0;
    int rank = 0;
    bool seeded = false;      // the generator's state is known
    quint64 state = 0;
    int peak = 1;
    int allUp = 0;            // P*
    QList<Step> steps;        // rank steps 1..rank
};

struct Experiment {
    int number = 0;
    QList<QPoint> stations;            // stations 1..n
    QList<QPair<int, int>> links;      // a < b, in the order of the link table
    QList<int> lengths;                // per link, of the last calculation (−1: none)
    QList<double> availabilities;      // per link, of the last calculation (−1: none)
    int trials = 0;                    // N and L of the last calculation
    int rank = 0;
    bool hasLast = false;              // K of the last calculation
    double lastK = 0;
    QList<Point> points;               // the series, in its order
};

struct Report {
    int version = Version;
    QString program;
    QString programVersion;
    QString surname;
    QString group;
    QDateTime made;
    QString locale;        // the number format's locale
    bool testTaken = false;
    qint64 testScore = 0, testTotal = 0; // points gained, of the points there were
    QString testPercent, testGrade;
    QList<Experiment> experiments;
};

// What the report of `in` prints, collected from the same store and statistics.
Report Collect(const ReportInput &in);
QByteArray ToJson(const Report &report);
// The data of the report of `in` as the PDF's attached file.
LabReport::Attachment AttachmentOf(const ReportInput &in);
// Reads a report's data; false with a Russian reason (what is wrong) when
// it is not such data or its values are out of their ranges.
bool FromJson(const QByteArray &json, Report *report, QString *why);

// The digits after "0." that give K, as typed into the work window; empty
// when K is no such value.
QString DigitsOf(double k);

} // namespace LabData

} // namespace reliabilitylab
