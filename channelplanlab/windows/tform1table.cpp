// The paths table of the main window: its layout, the typed amounts and
// residues, and the checks of the channel distribution plan.
#include "windows/htmlgrid.h"
#include "common/core/messages.h"
#include "common/core/numberformat.h"
#include "windows/tform1.h"

namespace channelplanlab {

namespace {

QString num(int v)
{
    return NumberFormat::integer(v);
}

QString centred(const QString &text)
{
    return QStringLiteral("<p align=\"center\">") + text + QStringLiteral("</p>");
}

QString pickRowText()
{
    return QStringLiteral("Выберите строку, содержащую данные пары путей");
}

// Index in way.Links of the link joining a and b, -1 if the path does not
// use it.
int linkOfWay(const TWays &way, int a, int b)
{
    for (int k = 0; k < way.Links.size(); ++k)
        if (way.Links[k].joins(a, b))
            return k;
    return -1;
}

} // namespace

void TForm1::preparePathsTable()
{
    HtmlGrid *g = AdvStringGrid3;
    g->setRows(25);
    g->setColumns(5);
    g->mergeCells(0, 0, 2, 2);
    g->setCell(0, 0, centred(QStringLiteral("№ пары УК")));
    g->mergeCells(2, 0, 1, 2);
    g->setCell(2, 0, centred(QStringLiteral("№ \r\nпути")));
    g->mergeCells(3, 0, g->columnCount() - 3, 1);
    for (int i = 0; i <= 5; ++i) {
        g->setReadOnly(i, 0);
        g->setReadOnly(i, 1);
        g->setReadOnly(0, i);
        g->setReadOnly(1, i);
        g->setReadOnly(2, i);
    }
    g->fitRowHeight(0);
}

// The header rows and the columns of the pair, the end node and the path
// number are never typed into.
void TForm1::protectPathsTable()
{
    HtmlGrid *g = AdvStringGrid3;
    for (int c = 0; c < g->columnCount(); ++c) {
        g->setReadOnly(c, 0);
        g->setReadOnly(c, 1);
    }
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < 3 && c < g->columnCount(); ++c)
            g->setReadOnly(c, r);
}

void TForm1::ShowAllWays()
{
    Model.DiscardCurrentWay();
    writeLabel(Label2, QString());

    HtmlGrid *g = AdvStringGrid3;
    g->setColumns(Model.LinkCount + 3);
    g->setRows(int(Model.Ways.size()) + 2);
    for (int d = 0; d < Model.Links.size(); ++d) {
        const TLink &l = Model.Links[d];
        g->mergeCells(3 + d, 0, 1, 2);
        g->setCell(3 + d, 0,
                   centred(QStringLiteral("B") + num(l.NodeA) + QStringLiteral(",") + num(l.NodeB)
                           + QStringLiteral("\r") + QStringLiteral("\n") + QStringLiteral("C=")
                           + num(Model.Weights[l.NodeA][l.NodeB])));
    }

    Model.SortWays();

    for (int i = 0; i < Model.Ways.size(); ++i) {
        const TWays &w = Model.Ways[i];
        const int row = 2 + i;
        g->setCell(0, row, num(w.StartNode));
        g->setCell(1, row, num(w.EndNode));
        g->setCell(2, row, num(w.WayNo));
        for (int d = 0; d < Model.Links.size(); ++d) {
            const TLink &l = Model.Links[d];
            g->setCell(3 + d, row, QString());
            if (!l.InWay)
                continue;
            const int k = linkOfWay(w, l.NodeA, l.NodeB);
            if (k >= 0)
                g->setCell(3 + d, row, num(w.Links[k].Amount));
        }
    }

    g->appendRow();
    g->setCell(2, g->rowCount() - 1, centred(QStringLiteral("C")));
    protectPathsTable();
}

void TForm1::AdvStringGrid3CellValidate(int ACol, int ARow, QString &Value, bool &Valid)
{
    HtmlGrid *g = AdvStringGrid3;
    Valid = false;
    const int pathRows = int(Model.Ways.size());
    const int d = ACol - 3;
    const bool linkColumn = d >= 0 && d < Model.Links.size();
    int v = 0;

    if (ARow == g->rowCount() - 1) {
        Valid = true;
        if (!Value.isEmpty()) {
            if (NumberFormat::parseInt(Value, &v)) {
                Value = num(v);
            } else {
                Messages::info(QStringLiteral("Введите число"));
                Valid = false;
            }
        }
    } else if (ARow >= 2 && ARow - 2 < pathRows && linkColumn) {
        TWays &way = Model.Ways[ARow - 2];
        const TLink &l = Model.Links[d];
        const int k = linkOfWay(way, l.NodeA, l.NodeB);
        if (k >= 0) {
            Valid = true;
            if (!Value.isEmpty()) {
                if (NumberFormat::parseInt(Value, &v) && v >= 0 && v <= PlanLimits::MaxValue) {
                    way.Links[k].Amount = v;
                    Value = num(v);
                } else {
                    Messages::info(PlanText::valueRange());
                    Valid = false;
                }
            }
        }
    }
    PaintBox1Paint();
}

void TForm1::AdvStringGrid3KeyDown(int key)
{
    switch (key) {
    case Qt::Key_F1: showHelp(); break;
    case Qt::Key_F2: checkPlan(); break;
    case Qt::Key_F3: checkRow(); break;
    case Qt::Key_F4: listWays(); break;
    case Qt::Key_F5: enterGraph(AdvStringGrid3); break;
    case Qt::Key_F6: enterWeights(); break;
    case Qt::Key_F7: enterRequirements(); break;
    case Qt::Key_F10: removeCurrentWay(); break;
    default: break;
    }
}

// Stage 1 of the plan check for one path: the amounts on all its links must
// equal the first one, in the order of the graph's links. Shows a message for
// every amount that differs.
bool TForm1::checkWayAmounts(int i)
{
    const TWays &w = Model.Ways[i];
    bool ok = true;
    bool haveReference = false;
    int reference = 0;
    for (const TLink &l : Model.Links) {
        const int k = linkOfWay(w, l.NodeA, l.NodeB);
        if (k < 0)
            continue;
        const int amount = w.Links[k].Amount;
        if (!haveReference) {
            reference = amount;
            haveReference = true;
        } else if (amount != reference) {
            tell(QStringLiteral("Все требования в пути номер ") + num(w.WayNo)
                           + QStringLiteral(" пары ") + num(w.StartNode) + QStringLiteral(" - ")
                           + num(w.EndNode) + QStringLiteral(" должны быть одинаковыми"));
            ok = false;
        }
    }
    return ok;
}

void TForm1::checkPlan()
{
    // The check's messages are kept for the report.
    LastCheck = PlanCheck();
    LastCheck.done = true;
    m_checking = true;
    checkPlanStages();
    m_checking = false;
}

void TForm1::tell(const QString &text)
{
    if (m_checking)
        LastCheck.messages << text;
    Messages::info(text);
}

void TForm1::checkPlanStages()
{
    // 1. Equal amounts along every path.
    bool ok = true;
    for (int i = 0; i < Model.Ways.size(); ++i)
        ok = checkWayAmounts(i) && ok;
    if (!ok)
        return;

    // 2. The paths of each pair carry its requirement.
    for (int p = 1; p <= Model.PairCount; ++p) {
        int sum = 0;
        int s = 0;
        int e = 0;
        bool found = false;
        for (const TWays &w : Model.Ways) {
            if (w.PairNo != p)
                continue;
            if (!w.Links.isEmpty())
                sum += w.Links.first().Amount;
            s = w.StartNode;
            e = w.EndNode;
            found = true;
        }
        if (!found)
            continue;
        const int requirement = Model.Requirements[s][e];
        if (sum != requirement) {
            tell(QStringLiteral("Сумма емкостей связей путей пары ") + num(s)
                           + QStringLiteral(" - ") + num(e) + QStringLiteral(" (") + num(sum)
                           + QStringLiteral(") отличается от требований к этой паре (")
                           + num(requirement) + QStringLiteral(")"));
            return;
        }
    }

    // 3. The residues typed in the last row.
    const int links = int(Model.Links.size());
    Residuals.fill(0, links);
    QVector<bool> used(links, false);
    for (int d = 0; d < links; ++d) {
        const TLink &l = Model.Links[d];
        int total = 0;
        for (const TWays &w : Model.Ways)
            for (const TLink &wl : w.Links)
                if (wl.joins(l.NodeA, l.NodeB)) {
                    total += wl.Amount;
                    used[d] = true;
                }
        Residuals[d] = Model.Weights[l.NodeA][l.NodeB] - total;
    }
    HtmlGrid *g = AdvStringGrid3;
    const int last = g->rowCount() - 1;
    for (int d = 0; d < links; ++d) {
        int typed = 0;
        if (3 + d >= g->columnCount() || !NumberFormat::parseInt(g->cell(3 + d, last), &typed)) {
            tell(QStringLiteral("Введите все суммы колонок в последней строке матрицы"));
            return;
        }
        if (used[d] && typed != Residuals[d]) {
            const TLink &l = Model.Links[d];
            tell(QStringLiteral("Неверная сумма для ребра ") + num(l.NodeA)
                           + QStringLiteral("-") + num(l.NodeB));
            return;
        }
    }

    // 4. No link carries more than its weight.
    for (int d = 0; d < links; ++d) {
        if (Residuals[d] < 0) {
            tell(QStringLiteral("ПРК недопустим. Пересчитайте."));
            g->appendRow();
            protectPathsTable();
            return;
        }
    }
    LastCheck.admissible = true;
    tell(QStringLiteral("ПРК допустим. Покажите преподавателю."));
}

void TForm1::checkRow()
{
    const int r = AdvStringGrid3->row();
    if (r < 2 || r > Model.Ways.size() + 1) {
        Messages::info(pickRowText());
        return;
    }
    if (checkWayAmounts(r - 2)) {
        const TWays &w = Model.Ways[r - 2];
        Messages::info(QStringLiteral("Все требования в пути номер ") + num(w.WayNo)
                       + QStringLiteral(" пары ") + num(w.StartNode) + QStringLiteral(" - ")
                       + num(w.EndNode) + QStringLiteral(" заполнены правильно"));
    }
}

void TForm1::listWays()
{
    QString text;
    for (const TWays &w : Model.Ways) {
        const int first = w.Links.isEmpty() ? 0 : w.Links.first().Amount;
        text += QStringLiteral(" ") + num(w.StartNode) + QStringLiteral(" ") + num(w.EndNode)
            + QStringLiteral(" ") + num(w.PairNo) + QStringLiteral(" ") + num(w.WayNo)
            + QStringLiteral(" ") + num(first) + QStringLiteral("\r") + QStringLiteral("\n");
    }
    Messages::info(text);
}

void TForm1::removeCurrentWay()
{
    const int r = AdvStringGrid3->row();
    // Only a path row holds a path to remove.
    if (r < 2 || r > Model.Ways.size() + 1) {
        Messages::info(pickRowText());
        return;
    }
    Model.RemoveWay(r - 2);
    AdvStringGrid3->deleteRow(r);
    ShowAllWays();
}

} // namespace channelplanlab
