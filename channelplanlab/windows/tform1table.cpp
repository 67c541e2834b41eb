// The paths table of the main window: its layout, the typed amounts and
// residues, and the checks of the channel distribution plan.
#include "windows/htmlgrid.h"
#include "common/core/messages.h"
#include "common/core/numberformat.h"
#include "windows/tform1.h"

namespace channelplanlab {

namespace {

// The text is not escaped, so it must already be valid inside an HTML paragraph; the callers here
// pass fixed captions and numbers.
QString centred(const QString &text)
{
    return QStringLiteral("<p align=\"center\">") + text + QStringLiteral("</p>");
}

QString pickRowText()
{
    return QStringLiteral("Выберите строку, содержащую данные пары путей");
}

} // namespace

// Lays out an empty table with a two-row header. Columns 0 and 1 share one block for the pair, and
// the columns from 3 on share one in row 0 until ShowAllWays gives each link its own.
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
    // The loops cover the grid's present size, so this has to run again after rows or columns are
    // added.
    for (int c = 0; c < g->columnCount(); ++c) {
        g->setReadOnly(c, 0);
        g->setReadOnly(c, 1);
    }
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < 3 && c < g->columnCount(); ++c)
            g->setReadOnly(c, r);
}

// Rebuilds the table from the model. Afterwards row 2 + i shows Model.Ways[i] and column 3 + d
// stands for Model.Links[d]. AdvStringGrid3CellValidate, checkRow and removeCurrentWay rely on
// these offsets, so they must change together.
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

    // Sorting comes before the rows are filled, because a row finds its path by position; sorting
    // later would send typed amounts to another path.
    Model.SortWays();

    for (int i = 0; i < Model.Ways.size(); ++i) {
        const TWays &w = Model.Ways[i];
        const int row = 2 + i;
        g->setCell(0, row, num(w.StartNode));
        g->setCell(1, row, num(w.EndNode));
        g->setCell(2, row, num(w.WayNo));
        for (int d = 0; d < Model.Links.size(); ++d) {
            const TLink &l = Model.Links[d];
            // Clears what an earlier fill left, since the cell is written again only when the path
            // uses this link.
            g->setCell(3 + d, row, QString());
            if (!l.InWay)
                continue;
            const int k = w.linkJoining(l.NodeA, l.NodeB);
            if (k >= 0)
                g->setCell(3 + d, row, num(w.Links[k].Amount));
        }
    }

    // The residue row goes in last: with two paths, rows 0 and 1 are the header, 2 and 3 the paths
    // and 4 the residues. Validation and checkPlan both find it as the grid's last row.
    g->appendRow();
    g->setCell(2, g->rowCount() - 1, centred(QStringLiteral("C")));
    protectPathsTable();
}

// Refuses the entry unless the cell is in the last row or belongs to a path that uses the column's
// link. An accepted amount goes straight into the model, and the typed text is rewritten from the
// parsed number.
void TForm1::AdvStringGrid3CellValidate(int ACol, int ARow, QString &Value, bool &Valid)
{
    HtmlGrid *g = AdvStringGrid3;
    Valid = false;
    const int pathRows = int(Model.Ways.size());
    const int d = ACol - 3;
    const bool linkColumn = d >= 0 && d < Model.Links.size();
    int v = 0;

    // Residues need only be integers; the range from 0 to PlanLimits::MaxValue applies to path
    // amounts.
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
        const int k = way.linkJoining(l.NodeA, l.NodeB);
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

void TForm1::checkPlan()
{
    HtmlGrid *g = AdvStringGrid3;
    const int last = g->rowCount() - 1;
    QStringList typed;
    for (int d = 0; d < Model.Links.size() && 3 + d < g->columnCount(); ++d)
        typed << g->cell(3 + d, last);
    // Kept for the report.
    LastCheck = CheckPlan(Model, typed);
    // When the check computed no residuals, the earlier ones stay in Residuals although LastCheck
    // is already replaced.
    if (LastCheck.residualsComputed)
        Residuals = LastCheck.residuals;
    for (const QString &m : LastCheck.messages)
        Messages::info(m);
    // A new last row takes the residues of the next attempt. With two paths, row 4 keeps the
    // earlier figures and checkPlan then reads row 5; row 4 is no longer the last row or a path
    // row, so validation refuses edits there.
    if (LastCheck.inadmissible) {
        g->appendRow();
        protectPathsTable();
    }
}

void TForm1::checkRow()
{
    const int r = AdvStringGrid3->row();
    // Three paths occupy rows 2 to 4, so r may reach the path count plus 1, and r − 2 is the
    // path's index.
    if (r < 2 || r > Model.Ways.size() + 1) {
        Messages::info(pickRowText());
        return;
    }
    for (const QString &m : CheckRow(Model, r - 2))
        Messages::info(m);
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
    // The index is valid only until ShowAllWays, which sorts the paths and refills the rows from
    // the model.
    Model.RemoveWay(r - 2);
    AdvStringGrid3->deleteRow(r);
    ShowAllWays();
}

} // namespace channelplanlab
