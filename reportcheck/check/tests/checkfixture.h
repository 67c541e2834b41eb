#pragma once
// Reports made through the labs' real report code, and their PDF altered as
// someone editing it would: through qpdf's uncompressed form.
#include "calc/calculation.h"
#include "calc/clockseededuniform.h"
#include "calc/pointstats.h"
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "report/labdata.h"
#include "report/labreport.h"
#include "report/plandata.h"
#include "report/planreport.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <memory>

namespace checktest {

using namespace reliabilitylab;

class Field : public TextField {
public:
    QString value;
    QString text() const override { return value; }
    void setText(const QString &text) override { value = text; }
};

// A lab session: experiments calculated through the work window's
// calculation with the program's clock-seeded generator.
struct Session {
    std::unique_ptr<ExperimentStore> store = std::make_unique<ExperimentStore>();
    SeriesStatistics statistics;
    QString surname = QStringLiteral("Петрова");
    QString group = QStringLiteral("ИКТ-21");

    Session() { store->initialiseForWorkWindow(); }

    void plan(int e, const QList<QPoint> &stations, const QList<QPair<int, int>> &links)
    {
        store->selectExperiment(e);
        store->StationCount[e] = int(stations.size());
        for (int k = 0; k < stations.size(); ++k) {
            store->StationX[e][k + 1] = stations[k].x();
            store->StationY[e][k + 1] = stations[k].y();
        }
        for (const auto &l : links)
            store->Adjacency[e][l.first][l.second] = store->Adjacency[e][l.second][l.first] = 1;
    }

    // Every station joined to every other, on a circle.
    void fullMesh(int e, int n)
    {
        QList<QPoint> stations;
        QList<QPair<int, int>> links;
        for (int k = 0; k < n; ++k)
            stations << QPoint(395 + int(220 * std::cos(k * 2 * M_PI / n)), 260 + int(220 * std::sin(k * 2 * M_PI / n)));
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                links << qMakePair(a, b);
        plan(e, stations, links);
    }

    void calculate(int e, const QString &digits, int trials, int rank)
    {
        store->selectExperiment(e);
        Field edit1, edit2, edit3;
        edit1.value = digits;
        edit2.value = QString::number(rank);
        edit3.value = QString::number(trials);
        CalcView view;
        view.edit1 = &edit1;
        view.edit2 = &edit2;
        view.edit3 = &edit3;
        ClockSeededUniform random;
        RunCalculation(*store, view, random, &statistics);
    }

    ReportInput input() const
    {
        ReportInput in;
        in.store = store.get();
        in.statistics = &statistics;
        in.surname = surname;
        in.group = group;
        in.when = QDateTime(QDate(2026, 3, 14), QTime(10, 30));
        return in;
    }

    // The report saved as the program saves it.
    bool save(const QString &path) const
    {
        const ReportInput in = input();
        return LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle(),
                                   [&] { return LabData::AttachmentOf(in); });
    }
};

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The PDF in qpdf's form for editing by hand: every stream uncompressed.
inline QByteArray uncompressed(const QString &pdf, const QString &out)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, out});
    if (!qpdf.waitForFinished(60000) || qpdf.exitCode() != 0)
        return QByteArray();
    return readAll(out);
}

// Writes the edited form back as a PDF with its lengths and offsets mended.
inline bool mended(const QByteArray &edited, const QString &out)
{
    const QString raw = out + QStringLiteral(".raw");
    if (!writeAll(raw, edited))
        return false;
    QProcess fix;
    fix.setStandardOutputFile(out);
    fix.start(QStringLiteral("fix-qdf"), {raw});
    return fix.waitForFinished(60000) && fix.exitCode() == 0;
}

// The glyph codes of each font of an uncompressed PDF: code → character,
// from the fonts' ToUnicode maps.
inline QList<QMap<QString, QChar>> fontMaps(const QByteArray &qdf)
{
    QList<QMap<QString, QChar>> maps;
    const QString text = QString::fromLatin1(qdf);
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]{4})> <[0-9A-Fa-f]{4}> \\[([^\\]]*)\\]"));
    static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    qsizetype from = 0;
    while ((from = text.indexOf(QStringLiteral("beginbfrange"), from)) >= 0) {
        const qsizetype end = text.indexOf(QStringLiteral("endbfrange"), from);
        QMap<QString, QChar> map;
        auto it = range.globalMatch(text.mid(from, end - from));
        while (it.hasNext()) {
            const auto m = it.next();
            int glyph = m.captured(1).toInt(nullptr, 16);
            auto cs = code.globalMatch(m.captured(2));
            while (cs.hasNext())
                map[QStringLiteral("%1").arg(glyph++, 4, 16, QLatin1Char('0'))] = QChar(cs.next().captured(1).toInt(nullptr, 16));
        }
        maps << map;
        from = end;
    }
    return maps;
}

// The drawn text `was` (one glyph a Tj, as Qt writes it) in every font's
// glyph codes as a pattern over the content streams.
inline QString glyphPattern(const QMap<QString, QChar> &map, const QString &text)
{
    QStringList parts;
    for (const QChar c : text) {
        const QString glyph = map.key(c);
        if (glyph.isEmpty())
            return QString();
        parts << QStringLiteral("<") + glyph + QStringLiteral("> Tj");
    }
    return parts.join(QStringLiteral("\\n[-0-9. ]+Td "));
}

// Replaces the one place where `was` is drawn by `now` (same length, the
// characters of `now` in the same font). Returns the number of places
// `was` was found at (the edit is made only when it is 1).
inline int editDrawnText(QByteArray &qdf, const QString &was, const QString &now)
{
    const QList<QMap<QString, QChar>> maps = fontMaps(qdf);
    const QString text = QString::fromLatin1(qdf);
    int places = 0;
    const QMap<QString, QChar> *font = nullptr;
    QRegularExpressionMatch place;
    for (const auto &map : maps) {
        const QString pattern = glyphPattern(map, was);
        if (pattern.isEmpty())
            continue;
        auto it = QRegularExpression(pattern).globalMatch(text);
        while (it.hasNext()) {
            place = it.next();
            font = &map;
            ++places;
        }
    }
    if (places != 1 || glyphPattern(*font, now).isEmpty())
        return places == 1 ? 0 : places;
    QString piece = place.captured(0);
    qsizetype at = -1;
    for (int i = 0; i < was.size(); ++i) {
        at = piece.indexOf(QStringLiteral("> Tj"), at + 1);
        if (was[i] == now[i])
            continue;
        const qsizetype start = piece.lastIndexOf(QLatin1Char('<'), at);
        piece.replace(start + 1, 4, font->key(now[i]));
    }
    qdf = (text.left(place.capturedStart()) + piece + text.mid(place.capturedEnd())).toLatin1();
    return 1;
}

} // namespace checktest
