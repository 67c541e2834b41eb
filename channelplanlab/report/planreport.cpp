#include "report/planreport.h"

#include "common/core/numberformat.h"
#include "common/report/reportcanvas.h"
#include "drawing/graphdrawing.h"

#include <algorithm>

namespace channelplanlab {

QString PlanReportTitle()
{
    return QStringLiteral("Отчёт по лабораторной работе «План распределения каналов (ПРК)»");
}

QString PlanVerdict(const PlanCheck &check)
{
    if (!check.done)
        return QStringLiteral("План не проверялся (проверка — клавиша F2 в таблице путей).");
    if (check.admissible)
        return QStringLiteral("ПРК допустим.");
    if (check.inadmissible) {
        QStringList links;
        for (const Overload &o : check.overloaded)
            links << QStringLiteral("%1-%2 (остаток %3)")
                         .arg(NumberFormat::integer(o.nodeA), NumberFormat::integer(o.nodeB),
                              NumberFormat::integer(o.residue));
        if (links.isEmpty())
            return QStringLiteral("ПРК недопустим.");
        return QStringLiteral("ПРК недопустим. %1: %2.")
            .arg(links.size() == 1 ? QStringLiteral("Перегружена линия") : QStringLiteral("Перегружены линии"),
                 links.join(QStringLiteral(", ")));
    }
    return QStringLiteral("Проверка не пройдена: план заполнен с ошибками.");
}

namespace {

// A table from grid rows: the first row is the header.
LabReport::Table tableOf(const QList<QStringList> &rows, double fontSize)
{
    LabReport::Table t;
    t.fontSize = fontSize;
    if (rows.isEmpty())
        return t;
    t.header = rows.first();
    t.rows = rows.mid(1);
    return t;
}

} // namespace

void DrawPlanReport(LabReport::Canvas &c, const PlanReportInput &in)
{
    if (!in.model)
        return;
    const PlanModel &model = *in.model;
    LabReport::TitlePage title;
    title.work = QStringLiteral("План распределения каналов (ПРК)");
    title.subject = QStringLiteral("Сети связи");
    title.year = in.when.date().year();
    c.titlePage(title);

    c.heading(QStringLiteral("Цель работы"));
    c.paragraph(QStringLiteral("Изучить построение плана распределения каналов (ПРК) сети связи: распределить "
                               "требования пар узлов по путям между ними так, чтобы ни одна линия связи не несла "
                               "больше каналов, чем её вес (ёмкость), и проверить, допустим ли полученный план."),
                11);

    c.heading(QStringLiteral("Исходные данные"));
    c.paragraph(QStringLiteral("Работа выполнена %1.").arg(in.when.toString(QStringLiteral("dd.MM.yyyy HH:mm"))), 10);
    const double h = std::min(c.height() * 0.55, c.width() * 0.55 * GraphDrawing::AreaHeight / GraphDrawing::AreaWidth);
    c.drawing(h, [&](QPainter &p, const QRectF &r) {
        const double scale = std::min(r.width() / GraphDrawing::AreaWidth, r.height() / GraphDrawing::AreaHeight);
        p.translate(r.left() + (r.width() - GraphDrawing::AreaWidth * scale) / 2, r.top());
        p.scale(scale, scale);
        p.setClipRect(QRect(0, 0, GraphDrawing::AreaWidth, GraphDrawing::AreaHeight));
        GraphDrawing::DrawOptions printed;
        printed.editingMarks = false;
        GraphDrawing::fullRedraw(p, model, QSize(GraphDrawing::AreaWidth, GraphDrawing::AreaHeight), printed);
    }, {QStringLiteral("Граф сети (у линий — их веса)")});

    if (in.weights.size() < 2) {
        c.paragraph(QStringLiteral("В графе нет узлов."));
    } else {
        LabReport::Table weights = tableOf(in.weights, 7);
        weights.caption = QStringLiteral("Матрица весов линий связи");
        c.table(weights);
        LabReport::Table requirements = tableOf(in.requirements, 7);
        requirements.caption = QStringLiteral("Матрица требований");
        c.table(requirements);
    }

    c.keepTogether([&] {
        c.heading(QStringLiteral("Порядок выполнения"));
        const QStringList steps{QStringLiteral("1. Построить граф."), QStringLiteral("2. Задать матрицу весов."),
                                QStringLiteral("3. Задать пути."),
                                QStringLiteral("4. Задать требования (для существующих путей)."),
                                QStringLiteral("5. Распределить требования по путям в таблице F8."),
                                QStringLiteral("6. Проверить, допустим ли ПРК.")};
        for (const QString &step : steps)
            c.paragraph(step, 10);
        c.paragraph(QStringLiteral("Связь начинают и заканчивают клавишей INSERT на первом и втором узле, "
                                   "или клавишей L (когда INSERT занят программой чтения с экрана)."),
                    10);
    });

    c.heading(QStringLiteral("Результаты"));
    if (model.Ways.isEmpty() || in.paths.size() < 2) {
        c.paragraph(QStringLiteral("Пути не заданы."));
    } else {
        LabReport::Table paths = tableOf(in.paths, 7);
        paths.caption = QStringLiteral("Таблица путей: строки путей — доли требования пары на каждой линии; "
                                       "строка «C» — остатки весов линий, введённые студентом");
        c.table(paths);
    }

    c.keepTogether([&] {
        c.heading(QStringLiteral("Проверка плана"));
        c.paragraph(PlanVerdict(in.check), 11, true);
        if (in.check.done) {
            for (const QString &m : in.check.messages)
                c.paragraph(QStringLiteral("Сообщение: ") + m, 10);
        }
    });

    c.keepTogether([&] {
        c.heading(QStringLiteral("Выводы"));
        c.writingLines(10);
        c.space(10);
        c.signatures({QStringLiteral("Выполнил:"), QStringLiteral("Проверил:")});
    });
}

} // namespace channelplanlab
