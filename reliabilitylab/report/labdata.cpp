/*
 * Copies a report's inputs into plain structures, writes them as JSON and reads such JSON back
 * with checks. Collect gathers the quiz, the store and the statistics into a Report, ToJson
 * serialises it, and AttachmentOf chains the two for the PDF. FromJson goes the other way through
 * Reader, which keeps the first reason for refusal. The two directions must agree: a missing
 * estimate, interval or exact count is written as null and comes back as a cleared flag, so a
 * changed key, range or null rule on one side needs the same change on the other.
 */
#include "report/labdata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <cmath>

#ifndef LAB_PROGRAM_VERSION
#define LAB_PROGRAM_VERSION "1.0"
#endif

namespace reliabilitylab {
namespace LabData {

QString fileName()
{
    return QStringLiteral("reliabilitylab-data.json");
}

// Written by Collect and compared by FromJson, so changing it makes data saved under the old name
// unreadable.
QString programName()
{
    return QStringLiteral("reliabilitylab");
}

// Tries one to five digits and takes the shortest that gives K back. For 0.05 one digit rounds to
// 0 and is refused, two digits give 5, and padding to the width makes it "05". 0, 1 and a value
// such as 1/3 end with an empty string.
QString DigitsOf(double k)
{
    for (int digits = 1; digits <= 5; ++digits) {
        const double scale = std::pow(10.0, digits);
        const double value = std::nearbyint(k * scale);
        // The exact comparison works because a whole number divided by a power of ten rounds to
        // the same double as the typed decimal: 95 / 100 equals 0.95. The bounds keep out 0 and a
        // value that rounds up to the full scale.
        if (value >= 1 && value < scale && value / scale == k)
            return QStringLiteral("%1").arg(qint64(value), digits, 10, QLatin1Char('0'));
    }
    return QString();
}

// The statistics may be absent as a whole or for single points; such a point keeps what the store
// holds, and the flags of its steps stay false.
Report Collect(const ReportInput &in)
{
    Report r;
    r.program = programName();
    r.programVersion = QStringLiteral(LAB_PROGRAM_VERSION);
    r.surname = in.surname;
    r.group = in.group;
    r.made = in.when;
    r.locale = QLocale().name();
    r.testTaken = in.quiz.taken;
    if (in.quiz.taken) {
        r.testScore = in.quiz.score;
        r.testTotal = in.quiz.total;
        r.testPercent = in.quiz.percent;
        r.testGrade = in.quiz.grade;
    }
    if (!in.store)
        return r;
    const ExperimentStore &store = *in.store;
    for (int e = 1; e <= Limits::Experiments; ++e) {
        if (!store.ExperimentDone[e])
            continue;
        Experiment x;
        x.number = e;
        const int n = std::clamp(store.StationCount[e], 0, Limits::Stations);
        for (int k = 1; k <= n; ++k)
            x.stations << QPoint(store.StationX[e][k], store.StationY[e][k]);
        x.links = PlanLinks(store, e);
        for (const auto &l : x.links) {
            // Keep the two index orders apart: for link 2–5 the length is read at [2][5], the
            // availability at [5][2].
            x.lengths << store.LinkLength[e][l.first][l.second];
            x.availabilities << store.LinkAvailability[e][l.second][l.first];
        }
        x.trials = store.TrialCount[e];
        x.rank = store.PathRank[e];
        if (const PointStatistics *last = in.statistics ? in.statistics->last(e) : nullptr) {
            x.hasLast = true;
            x.lastK = last->availability;
        }
        const ExperimentFigures figures = FiguresOf(store, in.statistics, e);
        const int points = std::clamp(store.SeriesLength[e], 0, Limits::SeriesPoints);
        for (int k = 1; k <= points; ++k) {
            Point p;
            p.k = store.SeriesAvailability[e][k];
            // Series points count from 1 and the figures from 0, so point 3 takes entry 2. A list
            // shorter than the series, or a null entry, leaves st null.
            const PointStatistics *st = k <= figures.points.size() ? figures.points[k - 1] : nullptr;
            const int rank = std::clamp(store.PathRank[e], 0, Limits::SeriesRankSteps);
            // The run's own rank and trial count win, because the store holds those of the last
            // calculation and an earlier point may have been run with others.
            p.rank = st ? st->rank : rank;
            p.trials = st ? st->trials : store.TrialCount[e];
            if (st) {
                p.seeded = st->seeded;
                p.state = st->seedState;
                p.peak = st->peak;
                p.allUp = FixedBase(*st);
            }
            for (int s = 1; s <= p.rank; ++s) {
                Step step;
                step.percent = int(store.SeriesNormalised[e][k][s]);
                if (st) {
                    step.total = st->total[s];
                    step.mean = st->shownMean[s];
                    // Guards the division below. With a total of 1200 over 100 trials and allUp 20
                    // the estimate is 120000 / 2000 = 60 %.
                    if (p.allUp > 0 && st->trials > 0) {
                        step.hasEstimate = true;
                        step.estimate = double(st->total[s]) * 100.0 / (double(st->trials) * p.allUp);
                    }
                    const PercentInterval ci = PercentIntervalOf(*st, s);
                    step.hasInterval = ci.valid;
                    step.low = ci.low;
                    step.high = ci.high;
                    // The outer list counts points from 0, but the inner one is indexed by the
                    // rank step itself, so it must hold at least s + 1 values.
                    if (k - 1 < figures.exact.size() && figures.exact[k - 1].size() > s) {
                        step.hasExact = true;
                        step.exact = figures.exact[k - 1][s];
                    }
                }
                p.steps << step;
            }
            x.points << p;
        }
        r.experiments << x;
    }
    return r;
}

namespace {

QJsonValue optional(bool has, double v)
{
    return has ? QJsonValue(v) : QJsonValue();
}

// Sixteen hex digits with leading zeros: 255 becomes "00000000000000ff". Text is used because a
// JSON number goes through a double, which cannot hold every whole number above 2^53 and could
// alter a 64-bit state.
QString stateText(quint64 state)
{
    return QStringLiteral("%1").arg(state, 16, 16, QLatin1Char('0'));
}

} // namespace

QByteArray ToJson(const Report &r)
{
    QJsonObject o;
    o[QStringLiteral("format")] = QStringLiteral("networklabs-report");
    o[QStringLiteral("version")] = r.version;
    o[QStringLiteral("program")] = r.program;
    o[QStringLiteral("programVersion")] = r.programVersion;
    o[QStringLiteral("surname")] = r.surname;
    o[QStringLiteral("group")] = r.group;
    o[QStringLiteral("made")] = r.made.toString(Qt::ISODate);
    o[QStringLiteral("locale")] = r.locale;
    // A test not taken leaves out the key, and FromJson takes the missing object as not taken.
    if (r.testTaken)
        o[QStringLiteral("test")] = QJsonObject{{QStringLiteral("score"), double(r.testScore)},
                                                {QStringLiteral("total"), double(r.testTotal)},
                                                {QStringLiteral("percent"), r.testPercent},
                                                {QStringLiteral("grade"), r.testGrade}};
    QJsonArray experiments;
    for (const Experiment &x : r.experiments) {
        QJsonObject e;
        e[QStringLiteral("number")] = x.number;
        QJsonArray stations, links;
        for (const QPoint &s : x.stations)
            stations << QJsonArray{s.x(), s.y()};
        for (int k = 0; k < x.links.size(); ++k)
            links << QJsonArray{x.links[k].first, x.links[k].second, x.lengths.value(k, -1),
                                x.availabilities.value(k, -1.0)};
        e[QStringLiteral("stations")] = stations;
        e[QStringLiteral("links")] = links;
        e[QStringLiteral("trials")] = x.trials;
        e[QStringLiteral("rank")] = x.rank;
        e[QStringLiteral("lastK")] = optional(x.hasLast, x.lastK);
        QJsonArray points;
        for (const Point &p : x.points) {
            QJsonObject q;
            q[QStringLiteral("k")] = p.k;
            q[QStringLiteral("trials")] = p.trials;
            q[QStringLiteral("rank")] = p.rank;
            // An unknown state is written as null, so that it cannot be mistaken for a state of 0.
            q[QStringLiteral("state")] = p.seeded ? QJsonValue(stateText(p.state)) : QJsonValue();
            q[QStringLiteral("peak")] = p.peak;
            q[QStringLiteral("allUp")] = p.allUp;
            QJsonArray steps;
            for (const Step &s : p.steps)
                steps << QJsonObject{{QStringLiteral("total"), double(s.total)},
                                     {QStringLiteral("mean"), s.mean},
                                     {QStringLiteral("percent"), s.percent},
                                     {QStringLiteral("estimate"), optional(s.hasEstimate, s.estimate)},
                                     {QStringLiteral("low"), optional(s.hasInterval, s.low)},
                                     {QStringLiteral("high"), optional(s.hasInterval, s.high)},
                                     {QStringLiteral("exact"), optional(s.hasExact, s.exact)}};
            q[QStringLiteral("steps")] = steps;
            points << q;
        }
        e[QStringLiteral("points")] = points;
        experiments << e;
    }
    o[QStringLiteral("experiments")] = experiments;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

LabReport::Attachment AttachmentOf(const ReportInput &in)
{
    return {fileName(), ToJson(Collect(in)), QStringLiteral("application/json")};
}

namespace {

// Reading: every value is checked for its type and range; the first fault
// names itself.
struct Reader {
    QString why;

    // Keeps the first reason, so a general message added by an outer check does not hide the
    // specific one. Returns false so that a check can end with it directly.
    bool fail(const QString &text)
    {
        if (why.isEmpty())
            why = text;
        return false;
    }

    // Accepts a JSON number that is whole and within low to high, both included: 2.0 passes, 2.5
    // does not. A missing key arrives as an undefined value and fails as not a number. On failure
    // *out is untouched.
    bool integer(const QJsonValue &v, qint64 low, qint64 high, qint64 *out, const QString &what)
    {
        if (!v.isDouble())
            return fail(QStringLiteral("нет числа «%1»").arg(what));
        const double d = v.toDouble();
        // The range is tested before the cast, as converting a double too large for qint64 is
        // undefined. The negated form also refuses NaN.
        if (!(d >= double(low) && d <= double(high)) || d != std::floor(d))
            return fail(QStringLiteral("«%1» вне допустимых значений").arg(what));
        *out = qint64(d);
        return true;
    }

    bool integer(const QJsonValue &v, int low, int high, int *out, const QString &what)
    {
        qint64 x = 0;
        if (!integer(v, qint64(low), qint64(high), &x, what))
            return false;
        *out = int(x);
        return true;
    }

    // With optional set, null clears *has and leaves *out alone. A missing key is undefined, not
    // null, so it fails even then; ToJson writes the optional keys in either case.
    bool real(const QJsonValue &v, double low, double high, bool optional, bool *has, double *out,
              const QString &what)
    {
        if (optional && v.isNull()) {
            *has = false;
            return true;
        }
        if (!v.isDouble() || !(v.toDouble() >= low && v.toDouble() <= high))
            return fail(QStringLiteral("«%1» вне допустимых значений").arg(what));
        *has = true;
        *out = v.toDouble();
        return true;
    }
};

} // namespace

// Fills a local Report and hands it over only on success, so refused data leaves *report as it
// was. why may be null; report must not be when the data is good.
bool FromJson(const QByteArray &json, Report *report, QString *why)
{
    Reader rd;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    Report r;
    auto done = [&](bool ok) {
        if (ok)
            *report = r;
        else if (why)
            *why = rd.why;
        return ok;
    };
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return done(rd.fail(QStringLiteral("это не данные в формате JSON")));
    const QJsonObject o = doc.object();
    if (!rd.integer(o.value(QStringLiteral("version")), 0, 1000000, &r.version, QStringLiteral("version")))
        return done(false);
    r.program = o.value(QStringLiteral("program")).toString();
    r.programVersion = o.value(QStringLiteral("programVersion")).toString();
    r.surname = o.value(QStringLiteral("surname")).toString();
    r.group = o.value(QStringLiteral("group")).toString();
    r.made = QDateTime::fromString(o.value(QStringLiteral("made")).toString(), Qt::ISODate);
    r.locale = o.value(QStringLiteral("locale")).toString();
    if (r.program != programName())
        return done(rd.fail(QStringLiteral("данные другой программы")));
    const QJsonValue test = o.value(QStringLiteral("test"));
    if (test.isObject()) {
        r.testTaken = true;
        if (!rd.integer(test[QStringLiteral("score")], qint64(-1000000000), qint64(1000000000), &r.testScore, QStringLiteral("баллы теста"))
            || !rd.integer(test[QStringLiteral("total")], qint64(-1000000000), qint64(1000000000), &r.testTotal, QStringLiteral("баллы теста")))
            return done(false);
        r.testPercent = test[QStringLiteral("percent")].toString();
        r.testGrade = test[QStringLiteral("grade")].toString();
    }
    const QJsonValue experiments = o.value(QStringLiteral("experiments"));
    if (!experiments.isArray() || experiments.toArray().size() > Limits::Experiments)
        return done(rd.fail(QStringLiteral("нет списка опытов")));
    for (const QJsonValue &ev : experiments.toArray()) {
        Experiment x;
        const QJsonObject e = ev.toObject();
        if (!rd.integer(e.value(QStringLiteral("number")), 1, Limits::Experiments, &x.number, QStringLiteral("номер опыта")))
            return done(false);
        for (const Experiment &other : r.experiments)
            if (other.number == x.number)
                return done(rd.fail(QStringLiteral("опыт N%1 записан дважды").arg(x.number)));
        const QJsonArray stations = e.value(QStringLiteral("stations")).toArray();
        if (stations.size() > Limits::Stations)
            return done(rd.fail(QStringLiteral("станций больше %1").arg(Limits::Stations)));
        for (const QJsonValue &sv : stations) {
            const QJsonArray s = sv.toArray();
            int xx = 0, yy = 0;
            if (s.size() != 2 || !rd.integer(s[0], -100000, 100000, &xx, QStringLiteral("место станции"))
                || !rd.integer(s[1], -100000, 100000, &yy, QStringLiteral("место станции")))
                return done(rd.fail(QStringLiteral("место станции записано неверно")));
            x.stations << QPoint(xx, yy);
        }
        // The station count bounds the link ends and the ranks below, so the stations must be read
        // first.
        const int n = int(x.stations.size());
        for (const QJsonValue &lv : e.value(QStringLiteral("links")).toArray()) {
            const QJsonArray l = lv.toArray();
            int a = 0, b = 0, length = 0;
            double availability = 0;
            bool has = false;
            // The checks run left to right, and the second needs a from the first. As b starts at
            // a + 1, with 4 stations 2–3 passes, while 3–2, 2–2 and a link starting at station 4
            // are refused.
            if (l.size() != 4 || !rd.integer(l[0], 1, n, &a, QStringLiteral("станция участка"))
                || !rd.integer(l[1], a + 1, n, &b, QStringLiteral("станция участка"))
                || !rd.integer(l[2], -1, 1000000, &length, QStringLiteral("длина участка"))
                || !rd.real(l[3], -1.0, 1.0, false, &has, &availability, QStringLiteral("коэффициент готовности участка")))
                return done(rd.fail(QStringLiteral("участок записан неверно")));
            const QPair<int, int> link(a, b);
            if (x.links.contains(link))
                return done(rd.fail(QStringLiteral("участок %1–%2 записан дважды").arg(a).arg(b)));
            x.links << link;
            x.lengths << length;
            x.availabilities << availability;
        }
        if (!rd.integer(e.value(QStringLiteral("trials")), 0, Limits::Trials, &x.trials, QStringLiteral("число испытаний"))
            || !rd.integer(e.value(QStringLiteral("rank")), 0, Limits::SeriesRankSteps, &x.rank, QStringLiteral("ранг пути"))
            || !rd.real(e.value(QStringLiteral("lastK")), 0.0, 1.0, true, &x.hasLast, &x.lastK, QStringLiteral("K последнего расчёта")))
            return done(false);
        const QJsonArray points = e.value(QStringLiteral("points")).toArray();
        if (points.size() > Limits::SeriesPoints)
            return done(rd.fail(QStringLiteral("точек больше %1").arg(Limits::SeriesPoints)));
        for (const QJsonValue &pv : points) {
            const QJsonObject q = pv.toObject();
            Point p;
            bool has = false;
            // allUp may be 0 and peak starts at 1, matching what Collect leaves for a point
            // without statistics. The rank stays below the station count: 5 stations allow no more
            // than 4, and the outer max keeps the bound at 0 when there are none.
            if (!rd.real(q.value(QStringLiteral("k")), 0.0, 1.0, false, &has, &p.k, QStringLiteral("K"))
                || !rd.integer(q.value(QStringLiteral("trials")), 1, Limits::Trials, &p.trials, QStringLiteral("N"))
                || !rd.integer(q.value(QStringLiteral("rank")), 0, std::max(0, std::min(n - 1, int(Limits::SeriesRankSteps))), &p.rank, QStringLiteral("L"))
                || !rd.integer(q.value(QStringLiteral("peak")), 1, Limits::Stations * (Limits::Stations - 1), &p.peak, QStringLiteral("пик испытаний"))
                || !rd.integer(q.value(QStringLiteral("allUp")), 0, Limits::Stations * (Limits::Stations - 1), &p.allUp, QStringLiteral("P*")))
                return done(false);
            // The range above lets 0 and 1 through; this refuses them, along with a K of more than
            // five decimals.
            if (DigitsOf(p.k).isEmpty())
                return done(rd.fail(QStringLiteral("K = %1 не из пяти знаков после «0.»").arg(p.k)));
            // Comparing doubles with == is enough here, since after the check above equal digits
            // mean equal values.
            for (const Point &other : x.points)
                if (other.k == p.k)
                    return done(rd.fail(QStringLiteral("K = %1 записан в серии дважды").arg(p.k)));
            const QJsonValue state = q.value(QStringLiteral("state"));
            // Null means that the state is unknown. A missing key is not null and fails below on
            // its length.
            if (!state.isNull()) {
                const QString text = state.toString();
                bool ok = text.size() == 16;
                // Checked by hand because toULongLong alone would also take upper-case digits, a
                // form stateText does not write.
                for (const QChar c : text)
                    ok = ok && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')));
                if (ok)
                    p.state = text.toULongLong(&ok, 16);
                if (!ok)
                    return done(rd.fail(QStringLiteral("состояние генератора записано неверно")));
                p.seeded = true;
            }
            const QJsonArray steps = q.value(QStringLiteral("steps")).toArray();
            // Step s sits at index s − 1, so the list must be exactly as long as the rank.
            if (steps.size() != p.rank)
                return done(rd.fail(QStringLiteral("шагов ранга не столько, сколько L")));
            // The ordered pairs of the largest network, the ceiling for a mean or an exact count;
            // a total may reach that many per trial.
            const int most = Limits::Stations * (Limits::Stations - 1);
            for (const QJsonValue &sv : steps) {
                const QJsonObject s = sv.toObject();
                Step step;
                // most is widened before it multiplies, so the product is formed in 64 bits. The
                // 1e-6 leaves room for rounding in a computed 100 %. The flag of high goes into
                // has, so that it can be compared with that of low.
                if (!rd.integer(s.value(QStringLiteral("total")), qint64(0), qint64(most) * Limits::Trials, &step.total, QStringLiteral("сумма пар"))
                    || !rd.integer(s.value(QStringLiteral("mean")), 0, most, &step.mean, QStringLiteral("среднее"))
                    || !rd.integer(s.value(QStringLiteral("percent")), 0, 100, &step.percent, QStringLiteral("процент"))
                    || !rd.real(s.value(QStringLiteral("estimate")), 0.0, 100.0 + 1e-6, true, &step.hasEstimate, &step.estimate, QStringLiteral("оценка"))
                    || !rd.real(s.value(QStringLiteral("low")), 0.0, 100.0 + 1e-6, true, &step.hasInterval, &step.low, QStringLiteral("граница интервала"))
                    || !rd.real(s.value(QStringLiteral("high")), 0.0, 100.0 + 1e-6, true, &has, &step.high, QStringLiteral("граница интервала"))
                    || !rd.real(s.value(QStringLiteral("exact")), 0.0, most + 1e-6, true, &step.hasExact, &step.exact, QStringLiteral("точное ожидание")))
                    return done(false);
                // ToJson writes both ends under one flag, so a lone end cannot come from it.
                if (has != step.hasInterval)
                    return done(rd.fail(QStringLiteral("у интервала одна граница")));
                p.steps << step;
            }
            x.points << p;
        }
        r.experiments << x;
    }
    return done(true);
}

} // namespace LabData
} // namespace reliabilitylab
