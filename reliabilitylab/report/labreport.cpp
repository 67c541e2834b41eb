/*
 * Lays out the whole lab report on a canvas, from the title page to the signatures, out of an
 * ExperimentStore and the fields of a ReportInput. DrawLabReport sets the order: it collects the
 * calculated experiments into one list, and that list decides the input table, the experiment
 * sections and the comparison charts. Figures and pair chances are worked out before a section is
 * entered, so the layout callbacks just read them. References in the text take the canvas's table
 * or figure counter plus one, so such a paragraph must come before the item it names, with no
 * other item of that kind in between.
 */
#include "report/labreport.h"

#include "common/core/plural.h"
#include "report/theory.h"

#include <algorithm>

namespace reliabilitylab {

namespace {

// Series arrays are read from index 1 up to this length, so the clamp keeps a bad stored value
// from running past SeriesPoints. A stored -1 gives 0, which reads as an empty series.
int seriesLength(const ExperimentStore &store, int e)
{
    return std::clamp(store.SeriesLength[e], 0, Limits::SeriesPoints);
}

// The experiment's heading, N and L, and its plan.
void experimentHead(LabReport::Canvas &c, const ReportInput &in, int e, const ExperimentFigures &figures,
                    const QString &section)
{
    const ExperimentStore &store = *in.store;
    const int n = std::clamp(store.StationCount[e], 0, Limits::Stations);
    const int points = seriesLength(store, e);
    if (!section.isEmpty())
        c.heading(section);
    c.heading(QStringLiteral("Опыт N%1").arg(e));
    c.fields({{QStringLiteral("Станций в сети:"), FigureText::count(n)},
              {QStringLiteral("Число испытаний N:"),
               TrialsText(store, figures, e)
                   + (TrialsDiffer(store, figures, e) ? QStringLiteral(" (по точкам серии)") : QString())},
              {QStringLiteral("Ранг пути L:"), FigureText::count(store.PathRank[e])},
              {QStringLiteral("Точек в серии:"), FigureText::count(points)}});
    // The table is mentioned only when the plan has links, because experimentSection writes a
    // plain sentence in place of an empty link table. Naming it regardless would point at the next
    // numbered table, which holds something else.
    const bool links = !PlanLinks(store, e).isEmpty();
    c.paragraph(links ? QStringLiteral("План сети показан на рисунке %1, его участки перечислены в таблице %2.")
                            .arg(c.figures() + 1)
                            .arg(c.tables() + 1)
                      : QStringLiteral("План сети показан на рисунке %1.").arg(c.figures() + 1),
                10);
    // DrawPlan takes the smaller of the width scale and the height scale. With this height both
    // come out equal, so the plan fills the canvas width with no band left beside or below it.
    const double h = Limits::PlanHeight * PlanScale(c.width());
    c.drawing(h, [&](QPainter &p, const QRectF &r) { DrawPlan(p, r, store, e); },
              {QStringLiteral("План сети опыта N%1").arg(e)});
}

// What a series of points without rank steps (L = 0) holds.
QString rankZeroText(const ExperimentStore &store, int e)
{
    // Collects the K of each point, counted from 1, and picks the singular or plural wording by
    // how many there are. The caller has already returned for an empty series, so the list holds
    // at least one value.
    QStringList ks;
    for (int k = 1; k <= seriesLength(store, e); ++k)
        ks << FigureText::availability(store.SeriesAvailability[e][k]);
    return QStringLiteral("Расчёт выполнен с рангом пути L = 0: шаги ранга не считались, поэтому связанных пар и "
                          "процентов нет. %1 K = %2.")
        .arg(ks.size() == 1 ? QStringLiteral("Точка серии:") : QStringLiteral("Точки серии:"),
             ks.join(QStringLiteral("; ")));
}

// The experiment: its head kept on one page, the link table, the results
// with their P*, the chart, and each pair's chance of being joined.
void experimentSection(LabReport::Canvas &c, const ReportInput &in, int e, const ExperimentFigures &figures,
                       const PairFigures &pairs, const QString &section)
{
    const ExperimentStore &store = *in.store;
    // A negative stored rank becomes 0 here and takes the branch without rank steps further down.
    const int L = std::clamp(store.PathRank[e], 0, Limits::SeriesRankSteps);
    const int points = seriesLength(store, e);
    // The head ends with the plan's drawing, so grouping it keeps the heading and the fields from
    // being parted from the figure they introduce.
    c.keepTogether([&] { experimentHead(c, in, e, figures, section); });

    LabReport::Table linkTable = LinkTable(store, e);
    linkTable.caption = LinkTableHeading(store, in.statistics, e);
    if (linkTable.rows.isEmpty())
        c.paragraph(QStringLiteral("В плане нет участков."));
    else
        c.table(linkTable);

    // An empty series is tested before rank 0, since rankZeroText would otherwise print a sentence
    // with no K values in it. Both branches leave after the plan and the links, so no results
    // table, chart or pair table follows.
    if (points == 0) {
        c.paragraph(QStringLiteral("Серия пуста: после расчёта план сети или ранг пути были изменены, "
                                   "результатов для отчёта нет."));
        return;
    }
    if (L == 0) {
        c.paragraph(rankZeroText(store, e));
        return;
    }
    // The table is built and captioned first, but the paragraph goes out before it: the numbers it
    // quotes are the counters plus one, which hold until the table and the chart are added.
    LabReport::Table results = ResultsTable(store, figures, e);
    results.caption = QStringLiteral("Результаты расчёта опыта N%1").arg(e);
    c.paragraph(QStringLiteral("Результаты расчёта приведены в таблице %1 и на рисунке %2.")
                    .arg(c.tables() + 1)
                    .arg(c.figures() + 1),
                10);
    c.table(results, [&] { c.paragraph(ResultsNote(store, figures, e), 8); });

    // The chart takes 72 % of the width and is centred inside the drawing: on a canvas 500 wide, w
    // is 360 and 70 stays free on each side. ChartHeight keeps the proportions, so DrawChart has
    // nothing to shrink.
    const double w = c.width() * 0.72;
    const double h = ChartHeight(w);
    // Passing the figures makes DrawChart plot the estimates and the dashed exact curves. The
    // comparison page leaves that argument out and gets the program's own percentages.
    c.drawing(h, [&](QPainter &p, const QRectF &r) {
        DrawChart(p, QRectF(r.left() + (r.width() - w) / 2, r.top(), w, h), store, e, store.PathRank[e],
                  QStringLiteral("Цвета: Ранг = "), &figures);
    }, {QStringLiteral("Результаты опыта N%1: оценка и точное значение, % от P*").arg(e)});

    // With fewer than two stations there is no pair to list, so the table and its introduction are
    // both dropped.
    if (pairs.stations >= 2) {
        LabReport::Table t = PairTable(pairs);
        t.caption = QStringLiteral("Вероятность связи пар станций путём ранга не выше %1 при K = %2, опыт N%3")
                        .arg(FigureText::count(L), FigureText::availability(pairs.availability))
                        .arg(e);
        // The introduction, the table and the note on the weakest pair form one block. The table
        // number is read inside the callback, right before the table is added.
        c.keepTogether([&] {
            c.paragraph(QStringLiteral("Вероятность того, что пара станций связана (показатель структурной "
                                       "надёжности), при последнем K серии приведена в таблице %1.")
                            .arg(c.tables() + 1),
                        10);
            c.table(t, [&] { c.paragraph(WeakestPairText(pairs), 9); });
        });
    }
}

// Draws the experiments as one figure, a grid two cells wide, with a framed placeholder where an
// experiment has not been calculated. It is called when at least one experiment is in the list.
void comparisonPage(LabReport::Canvas &c, const ReportInput &in, const QList<int> &done)
{
    const ExperimentStore &store = *in.store;
    c.heading(QStringLiteral("Сравнение результатов"));
    c.paragraph(QStringLiteral("Результаты четырёх опытов, как их показывает окно сравнения, сопоставлены на "
                               "рисунке %1; проценты там — M(x)отн программы, от пика испытаний своего расчёта, "
                               "а не от P*.")
                    .arg(c.figures() + 1),
                10);
    const double gap = 10;
    const double w = (c.width() - gap) / 2;
    // The extra 16 is the strip for the header line above each chart; taking it off again with
    // adjusted leaves a cell of exactly w by ChartHeight(w). The drawing's height covers two rows,
    // which is room for four cells.
    const double h = ChartHeight(w) + 16;
    c.drawing(2 * h + gap, [&](QPainter &p, const QRectF &r) {
        for (int e = 1; e <= Limits::Experiments; ++e) {
            // Experiments run from 1, so e - 1 gives the column by remainder and the row by
            // division. Experiment 3 gives 2 % 2 = 0 and 2 / 2 = 1, the left cell of the second
            // row.
            const QRectF cell(r.left() + ((e - 1) % 2) * (w + gap), r.top() + ((e - 1) / 2) * (h + gap), w, h);
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPixelSize(8);
            f.setBold(true);
            p.setFont(f);
            // The cell keeps its place in the grid, so the other experiments do not move when one
            // is absent.
            if (!done.contains(e)) {
                p.setPen(QColor(90, 90, 90));
                p.drawRect(cell.adjusted(0, 16, 0, 0));
                p.drawText(cell.adjusted(0, 16, 0, 0), Qt::AlignCenter,
                           QStringLiteral("%1-й опыт не проведён").arg(e));
                continue;
            }
            p.setPen(QColor(0, 0, 255));
            p.drawText(QRectF(cell.left(), cell.top(), w, 14), Qt::AlignLeft | Qt::AlignVCenter,
                       ComparisonHeader(store, e));
            DrawChart(p, cell.adjusted(0, 16, 0, 0), store, e, store.PathRank[e], QStringLiteral("Цвета: Ранг ="));
        }
    }, {QStringLiteral("Результаты четырёх опытов: M(x)отн программы, % от пика испытаний")});
}

} // namespace

QString LabReportTitle()
{
    return QStringLiteral("Отчёт по лабораторной работе «Структурная надёжность сети»");
}

void DrawLabReport(LabReport::Canvas &c, const ReportInput &in)
{
    // Without a store nothing is drawn, not even the title page.
    if (!in.store)
        return;
    const ExperimentStore &store = *in.store;
    LabReport::TitlePage title;
    title.work = QStringLiteral("Структурная надёжность сети");
    title.subject = QStringLiteral("Сети связи");
    title.group = in.group;
    title.surname = in.surname;
    title.year = in.when.date().year();
    c.titlePage(title);

    c.heading(QStringLiteral("Цель работы"));
    c.paragraph(QStringLiteral("Изучить понятия структурной надёжности сети связи и метод её расчёта статистическими "
                               "испытаниями; исследовать, как нормированное среднее число связей зависит от "
                               "коэффициента готовности участков, от допустимого ранга пути и от структуры сети."),
                11);

    TheorySection(c);

    // Filled in ascending order, which makes done.first() the lowest calculated experiment and
    // settles the order of the sections below.
    QList<int> done;
    for (int e = 1; e <= Limits::Experiments; ++e)
        if (store.ExperimentDone[e])
            done << e;
    c.heading(QStringLiteral("Исходные данные"));
    c.paragraph(QStringLiteral("Работа выполнена %1.").arg(in.when.toString(QStringLiteral("dd.MM.yyyy HH:mm"))), 10);
    if (done.isEmpty()) {
        c.paragraph(QStringLiteral("Ни один опыт ещё не рассчитан."));
    } else {
        c.paragraph(QStringLiteral("Исходные данные опытов приведены в таблице %1.").arg(c.tables() + 1), 10);
        c.table(InputTable(store, in.statistics, done));
    }

    c.heading(QStringLiteral("Порядок выполнения"));
    const QStringList steps{
        QStringLiteral("Изучить разделы «Основные понятия» и «Теория» и пройти тест."),
        QStringLiteral("Для каждого опыта построить в редакторе план сети; длины участков программа берёт из "
                       "чертежа."),
        QStringLiteral("Задать коэффициент готовности на 100 км K, число испытаний N и ранг пути L и выполнить "
                       "расчёт: программа проводит N испытаний участков и находит среднее число пар станций, "
                       "связанных путями ранга не выше каждого шага."),
        QStringLiteral("Не меняя плана и ранга, повторить расчёт для нескольких значений K."),
        QStringLiteral("Провести опыты с сетями разной структуры и сравнить их результаты."),
    };
    for (int k = 0; k < steps.size(); ++k)
        c.paragraph(QStringLiteral("%1. %2").arg(k + 1).arg(steps[k]), 10);

    // Blank percent or grade texts are skipped, so they leave no empty paragraphs under the
    // heading.
    if (in.quiz.taken) {
        c.keepTogether([&] {
            c.heading(QStringLiteral("Результат теста"));
            for (const QString &line : {FigureText::score(in.quiz.score, in.quiz.total), in.quiz.percent, in.quiz.grade})
                if (!line.trimmed().isEmpty())
                    c.paragraph(line.trimmed(), 10);
        });
    }

    // The experiment loop does nothing for an empty list, so the results heading has to be written
    // here or the report would lack that part.
    if (done.isEmpty()) {
        c.heading(QStringLiteral("Результаты"));
        c.paragraph(QStringLiteral("Результатов нет."));
    }
    for (int e : done) {
        // The part's heading travels into the head of the first section, where it is kept together
        // with that experiment. With experiments 2 and 4 calculated, 2 carries the heading and 4
        // gets an empty string, which experimentHead skips.
        const QString section = e == done.first() ? QStringLiteral("Результаты") : QString();
        const ExperimentFigures figures = FiguresOf(store, in.statistics, e);
        const PairFigures pairs = PairFiguresOf(figures); // once, though the section is measured first
        c.keepTogether([&] { experimentSection(c, in, e, figures, pairs, section); });
    }
    if (!done.isEmpty())
        c.keepTogether([&] { comparisonPage(c, in, done); });
    // Conclusions made up of spaces alone count as empty and give 14 lines to write on. The
    // signatures sit in the same block, so they do not land on a page apart from the conclusions
    // if the block fits on one.
    c.keepTogether([&] {
        c.heading(QStringLiteral("Выводы"));
        if (in.conclusions.trimmed().isEmpty())
            c.writingLines(14);
        else
            c.paragraph(in.conclusions.trimmed(), 11);
        c.space(10);
        c.signatures({QStringLiteral("Выполнил:"), QStringLiteral("Проверил:")});
    });
}

} // namespace reliabilitylab
