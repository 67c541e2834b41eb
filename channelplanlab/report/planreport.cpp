/*
 * Lays out the printed lab report on a canvas: title page, source data with the graph and two
 * matrices, procedure, paths table, verdict and conclusions. DrawPlanReport drives the order and
 * takes its parts from the other functions, which shape the verdict, messages, tables and graph.
 * The graph's height is computed before it is drawn, and both steps share graphBounds and
 * graphScale so that the reserved space fits the drawing. References to figures and tables are
 * worked out from the canvas's running counts, so text and tables must keep their relative order.
 */
#include "report/planreport.h"

#include "common/core/decimaltext.h"
#include "common/core/numberformat.h"
#include "common/report/reportcanvas.h"
#include "drawing/graphdrawing.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace channelplanlab {

QString PlanReportTitle()
{
    return QStringLiteral("Отчёт по лабораторной работе «План распределения каналов (ПРК)»");
}

// The order of tests matters: the flags count only once done is set. A finished check with neither
// flag set is one whose plan was filled in with errors, which the last line reports.
QString PlanVerdict(const PlanCheck &check)
{
    if (!check.done)
        return QStringLiteral("План не проверялся (проверка — клавиша F2 в таблице путей).");
    if (check.admissible)
        return QStringLiteral("ПРК допустим.");
    if (check.inadmissible) {
        QStringList links;
        for (const Overload &o : check.overloaded)
            links << QStringLiteral("%1–%2 (остаток %3)")
                         .arg(NumberFormat::integer(o.nodeA), NumberFormat::integer(o.nodeB),
                              NumberFormat::scaled(o.residue, 0));
        // The list can be empty for an inadmissible plan, for instance in a check read back from
        // JSON, which carries the flags but not the overloaded links.
        if (links.isEmpty())
            return QStringLiteral("ПРК недопустим.");
        return QStringLiteral("ПРК недопустим. %1: %2.")
            .arg(links.size() == 1 ? QStringLiteral("Перегружена линия") : QStringLiteral("Перегружены линии"),
                 links.join(QStringLiteral(", ")));
    }
    return QStringLiteral("Проверка не пройдена: план заполнен с ошибками.");
}

QString PrintedMessage(const QString &message)
{
    static const QRegularExpression pair(QStringLiteral("(\\d) ?- ?(\\d)"));
    static const QRegularExpression negative(QStringLiteral("(^|[\\s(])-(\\d)"));
    QString t = message;
    // Negatives go first. In "1 -2" the hyphen follows a space and becomes a minus; were pairs
    // replaced first, it would turn into the pair 1–2. In "1-2" no space or bracket precedes the
    // hyphen, so it is left for the pair rule, which also drops single spaces around it: "1 - 2"
    // gives "1–2".
    t.replace(negative, QStringLiteral("\\1\u2212\\2"));
    t.replace(pair, QStringLiteral("\\1–\\2"));
    return t;
}

namespace {

// The part of the drawing area the graph takes, with room for the texts.
QRectF graphBounds(const PlanModel &model)
{
    QRectF r;
    for (int k = 1; k <= model.NodeCount && k < PlanModel::N; ++k) {
        const TNode &n = model.Nodes[k];
        // A node with a zero coordinate counts as not placed. DrawPrintedGraph skips the same
        // nodes, and the two tests must agree or nodes could fall outside the bounds.
        if (n.X == 0 || n.Y == 0)
            continue;
        const QRectF node(n.X, n.Y, model.NodeWidth, model.NodeHeight);
        r = r.isNull() ? node : r.united(node);
    }
    // With no placed node the whole drawing area is used, which also keeps graphScale from
    // dividing by zero.
    if (r.isNull())
        return QRectF(0, 0, GraphDrawing::AreaWidth, GraphDrawing::AreaHeight);
    return r.adjusted(-20, -20, 20, 20);
}

// The tightest of three limits wins: width, height and a cap of 2. Bounds of 400 by 300 in 500 by
// 300 give min(1.25, 1, 2) = 1, while 100 by 100 in 500 by 500 stops at 2.
double graphScale(const QRectF &bounds, double width, double most)
{
    return std::min({width / bounds.width(), most / bounds.height(), 2.0});
}

// The painter is already scaled when this font is used, so the size is divided by the scale
// beforehand: 9 at scale 1.5 becomes 6 pixels and prints as 9 again. Rounding can shift it
// slightly, and the floor of 1 keeps the pixel size valid.
QFont printedFont(double points, double scale, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, int(std::lround(points / scale))));
    f.setBold(bold);
    return f;
}

} // namespace

double PrintedGraphHeight(const PlanModel &model, double width, double most)
{
    const QRectF b = graphBounds(model);
    return b.height() * graphScale(b, width, most);
}

void DrawPrintedGraph(QPainter &p, const QRectF &target, const PlanModel &model)
{
    const QRectF b = graphBounds(model);
    const double scale = graphScale(b, target.width(), target.height());
    p.save();
    // Centred across the target but aligned to its top. When the target's height came from
    // PrintedGraphHeight for the same width, the scale works out the same and the area fills that
    // height.
    const QRectF area(target.left() + (target.width() - b.width() * scale) / 2, target.top(), b.width() * scale,
                      b.height() * scale);
    p.fillRect(area, Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 0.5));
    p.drawRect(area);
    p.setClipRect(area);
    // Painter transforms act on points in reverse order of these calls: the bounds' corner is
    // moved to the origin, the result scaled, then shifted to the area. At scale 1.5 a point 10
    // right of the bounds' left edge lands 15 right of the area's. The clip is set earlier, while
    // coordinates are still those of the page.
    p.translate(area.topLeft());
    p.scale(scale, scale);
    p.translate(-b.topLeft());
    for (const TLink &l : model.Links) {
        // Pen widths are divided by the scale so that lines print equally thick whatever the
        // graph's size.
        p.setPen(QPen(Qt::black, 1.0 / scale * 0.9));
        p.drawLine(QPointF(l.X1, l.Y1), QPointF(l.X2, l.Y2));
    }
    // the weights in small white boxes at the links' middles
    const QFont weightFont = printedFont(GraphWeightPoints, scale, false);
    const QFontMetricsF wm(weightFont);
    p.setFont(weightFont);
    for (const TLink &l : model.Links) {
        // Ends outside the matrix show weight 0 instead of reading past it.
        const int weight = l.NodeA < PlanModel::N && l.NodeB < PlanModel::N ? model.Weights[l.NodeA][l.NodeB] : 0;
        const QString text = NumberFormat::scaled(weight, 0);
        const QPointF middle((l.X1 + l.X2) / 2.0, (l.Y1 + l.Y2) / 2.0);
        const QSizeF size(wm.horizontalAdvance(text) + 3 / scale, wm.height());
        const QRectF box(middle.x() - size.width() / 2, middle.y() - size.height() / 2, size.width(), size.height());
        p.setPen(QPen(QColor(120, 120, 120), 0.4 / scale));
        p.setBrush(Qt::white);
        p.drawRect(box);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, text);
    }
    // the nodes: triangles with the number under the apex
    p.setFont(printedFont(GraphNodePoints, scale, true));
    for (int k = 1; k <= model.NodeCount && k < PlanModel::N; ++k) {
        const TNode &n = model.Nodes[k];
        if (n.X == 0 || n.Y == 0)
            continue;
        const double w = model.NodeWidth, h = model.NodeHeight;
        p.setPen(QPen(QColor(0, 0, 120), 1.2 / scale));
        p.setBrush(QColor(235, 240, 255));
        // The y axis points down, so the apex is at n.Y and the base at n.Y + h. Nodes are painted
        // last and cover the link ends beneath them.
        p.drawPolygon(QPolygonF({QPointF(n.X, n.Y + h), QPointF(n.X + w, n.Y + h), QPointF(n.X + w / 2, n.Y)}));
        p.setPen(Qt::black);
        p.drawText(QRectF(n.X, n.Y + h * 0.3, w, h * 0.7), Qt::AlignCenter, NumberFormat::integer(n.Number));
    }
    p.restore();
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
    // a negative number typed in a cell printed with the minus sign
    static const QRegularExpression negative(QStringLiteral("^-(\\d+)$"));
    for (const QStringList &row : rows.mid(1)) {
        QStringList cells = row;
        // The pattern is anchored to the whole cell: "-12" gets a minus sign, while a link name
        // such as "1-2" keeps its hyphen.
        for (QString &cell : cells)
            cell.replace(negative, QStringLiteral("\u2212\\1"));
        t.rows << cells;
    }
    return t;
}

} // namespace

// Works on a copy of the grid. Blank rows are removed from the end only while more than two rows
// remain, so the header and the first row stay even if that row is blank.
LabReport::Table PathsTable(const QList<QStringList> &grid)
{
    QList<QStringList> rows = grid;
    // the row an inadmissible check appends for the next attempt, still empty
    while (rows.size() > 2 && rows.last().join(QString()).trimmed().isEmpty())
        rows.removeLast();
    LabReport::Table paths = tableOf(rows, 7);
    // "№ пары УК" spans the columns of the pair's two nodes, as on the screen
    if (paths.header.size() > 2 && paths.header[1].isEmpty()) {
        // The first header cell covers two columns and the second, marked 0, is absorbed by it;
        // the loop gives the rest 1. Five columns yield 2, 0, 1, 1, 1, one entry per header cell.
        paths.headerSpans = {2, 0};
        for (int k = 2; k < paths.header.size(); ++k)
            paths.headerSpans << 1;
    }
    return paths;
}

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
    c.paragraph(QStringLiteral("Порядок работы, пример расчёта и типичные ошибки изложены в методических указаниях "
                               "(окно «Справка по клавишам», F1, кнопка «Методические указания»)."),
                11);

    c.heading(QStringLiteral("Исходные данные"));
    c.paragraph(QStringLiteral("Работа выполнена %1.").arg(in.when.toString(QStringLiteral("dd.MM.yyyy HH:mm"))), 10);
    // Two rows mean the header and at least one node; with fewer, both matrices are left out.
    const bool nodes = in.weights.size() >= 2;
    // The numbers are predicted from what is already on the canvas, so the graph, weights and
    // requirements must follow in this order with no other figure or table between.
    c.paragraph(nodes ? QStringLiteral("Граф сети показан на рисунке %1, веса его линий и требования пар узлов — в "
                                       "таблицах %2 и %3.")
                            .arg(c.figures() + 1)
                            .arg(c.tables() + 1)
                            .arg(c.tables() + 2)
                      : QStringLiteral("Граф сети показан на рисунке %1.").arg(c.figures() + 1),
                10);
    const double h = PrintedGraphHeight(model, c.width(), c.height() * 0.5);
    c.drawing(h, [&](QPainter &p, const QRectF &r) { DrawPrintedGraph(p, r, model); },
              {QStringLiteral("Граф сети (у линий — их веса)")});

    if (!nodes) {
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
    // A table of one row holds only its header, so it is treated like a model without paths.
    if (model.Ways.isEmpty() || in.paths.size() < 2) {
        c.paragraph(QStringLiteral("Пути не заданы."));
    } else {
        LabReport::Table paths = PathsTable(in.paths);
        // Read just before the table is added, so the number stays right when the matrices were
        // skipped: 1 instead of 3 if no table came earlier.
        c.paragraph(QStringLiteral("Распределение требований по путям и остатки весов линий приведены в таблице %1.")
                        .arg(c.tables() + 1),
                    10);
        paths.caption = QStringLiteral("Таблица путей: строки путей — доли требования пары на каждой линии; "
                                       "строка «C» — остатки весов линий, введённые студентом");
        c.table(paths);
    }

    c.keepTogether([&] {
        c.heading(QStringLiteral("Проверка плана"));
        // Printed even when no check was made, since PlanVerdict has a sentence for that; messages
        // follow only after a finished check.
        c.paragraph(PlanVerdict(in.check), 11, true);
        if (in.check.done) {
            for (const QString &m : in.check.messages)
                c.paragraph(QStringLiteral("Сообщение: ") + PrintedMessage(m), 10);
        }
    });

    c.keepTogether([&] {
        c.heading(QStringLiteral("Выводы"));
        // Conclusions of spaces alone count as empty and give blank lines for handwriting.
        if (in.conclusions.trimmed().isEmpty())
            c.writingLines(10);
        else
            c.paragraph(in.conclusions.trimmed(), 11);
        c.space(10);
        c.signatures({QStringLiteral("Выполнил:"), QStringLiteral("Проверил:")});
    });
}

} // namespace channelplanlab
