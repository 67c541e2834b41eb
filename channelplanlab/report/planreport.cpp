#include "report/planreport.h"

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
    if (check.inadmissible)
        return QStringLiteral("ПРК недопустим.");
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
    c.title(QStringLiteral("Отчёт по лабораторной работе"));
    c.paragraph(QStringLiteral("План распределения каналов (ПРК)"), 12, true);
    c.space(4);
    c.fields({{QStringLiteral("Дата и время:"), in.when.toString(QStringLiteral("dd.MM.yyyy HH:mm"))},
              {QStringLiteral("Фамилия:"), QStringLiteral("______________________________")},
              {QStringLiteral("Группа:"), QStringLiteral("______________________________")}},
             11);

    c.heading(QStringLiteral("Граф сети"));
    const double h = std::min(c.left() - 10, c.width() * 0.55 * GraphDrawing::AreaHeight / GraphDrawing::AreaWidth);
    c.drawing(h, [&](QPainter &p, const QRectF &r) {
        const double scale = std::min(r.width() / GraphDrawing::AreaWidth, r.height() / GraphDrawing::AreaHeight);
        p.translate(r.left() + (r.width() - GraphDrawing::AreaWidth * scale) / 2, r.top());
        p.scale(scale, scale);
        p.setClipRect(QRect(0, 0, GraphDrawing::AreaWidth, GraphDrawing::AreaHeight));
        GraphDrawing::fullRedraw(p, model, QSize(GraphDrawing::AreaWidth, GraphDrawing::AreaHeight));
    });

    c.heading(QStringLiteral("Матрица весов линий связи"));
    if (in.weights.size() < 2)
        c.paragraph(QStringLiteral("В графе нет узлов."));
    else
        c.table(tableOf(in.weights, 7));
    c.heading(QStringLiteral("Матрица требований"));
    if (in.requirements.size() < 2)
        c.paragraph(QStringLiteral("В графе нет узлов."));
    else
        c.table(tableOf(in.requirements, 7));

    c.heading(QStringLiteral("Таблица путей"));
    if (model.Ways.isEmpty() || in.paths.size() < 2) {
        c.paragraph(QStringLiteral("Пути не заданы."));
    } else {
        c.paragraph(QStringLiteral("Строки путей — доли требования пары на каждой линии; строка «C» — остатки "
                                   "весов линий, введённые студентом."),
                    8);
        c.table(tableOf(in.paths, 7));
    }

    c.heading(QStringLiteral("Проверка плана"));
    c.paragraph(PlanVerdict(in.check), 11, true);
    if (in.check.done) {
        for (const QString &m : in.check.messages)
            c.paragraph(QStringLiteral("Сообщение: ") + m, 10);
    }

    c.heading(QStringLiteral("Выводы"));
    c.writingLines(10);
}

} // namespace channelplanlab
