/*
 * Turns the current contents of the main window into the report's input and binds the two report
 * shortcuts. GridTexts reads a grid as plain text, and ReportInputOf joins those texts with the
 * model, the last plan check, the time and the conclusions. AddReportKeys gives LabReport one
 * lambda that draws and one that builds the attachment; both gather the input when called, so
 * later edits are included.
 */
#include "windows/tform1report.h"

#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "report/plandata.h"
#include "windows/htmlgrid.h"
#include "windows/tform1.h"

#include <QShortcut>
#include <QTextDocumentFragment>

namespace channelplanlab {

QList<QStringList> GridTexts(const HtmlGrid &grid, int columns, int rows)
{
    QList<QStringList> texts;
    for (int r = 0; r < rows && r < grid.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columns && c < grid.columnCount(); ++c) {
            // The other cells of a merged block still add an empty string, so column c of the
            // result stays column c of the grid.
            if (grid.blockOrigin(c, r) != QPoint(c, r)) {
                row << QString();
                continue;
            }
            QString text = grid.cell(c, r);
            if (HtmlGrid::isHtml(text))
                text = QTextDocumentFragment::fromHtml(HtmlGrid::cellHtml(text)).toPlainText();
            text.replace(QLatin1String("\r\n"), QLatin1String(" "));
            text.replace(QChar::LineSeparator, QLatin1Char(' '));
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            row << text.simplified();
        }
        texts << row;
    }
    return texts;
}

PlanReportInput ReportInputOf(const TForm1 &form)
{
    PlanReportInput in;
    // Only the address of the form's model is stored, so the form must outlive the input.
    in.model = &form.Model;
    const int n = std::clamp(int(form.Model.NodeCount), 0, int(PlanLimits::Nodes));
    if (n > 0) {
        in.weights = GridTexts(*form.AdvStringGrid1, n + 1, n + 1);
        in.requirements = GridTexts(*form.AdvStringGrid2, n + 1, n + 1);
    }
    // the paths table: its header (row 1 belongs to the merged header
    // blocks), the path rows and the rows of residues
    const HtmlGrid &g = *form.AdvStringGrid3;
    const QList<QStringList> all = GridTexts(g, g.columnCount(), g.rowCount());
    if (!all.isEmpty()) {
        in.paths << all.first();
        // With two paths and one residue row the grid has rows 0 to 4, and rows 0, 2, 3 and 4
        // reach the report.
        for (int r = 2; r < all.size(); ++r)
            in.paths << all[r];
    }
    in.check = form.LastCheck;
    in.when = QDateTime::currentDateTime();
    in.conclusions = LabReport::reportConclusions();
    return in;
}

void AddReportKeys(TForm1 *form)
{
    auto draw = [form](LabReport::Canvas &c) {
        const PlanReportInput in = ReportInputOf(*form);
        DrawPlanReport(c, in);
    };
    // the report's data, attached to the PDF
    auto data = [form] { return PlanData::AttachmentOf(ReportInputOf(*form)); };
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), form);
    // The shortcut also fires while a grid inside the window has the focus.
    save->setContext(Qt::WindowShortcut);
    QObject::connect(save, &QShortcut::activated, form, [form, draw, data] {
        LabReport::saveReport(form, QStringLiteral("ПРК"), draw, PlanReportTitle(), data);
    });
    auto *print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), form);
    print->setContext(Qt::WindowShortcut);
    QObject::connect(print, &QShortcut::activated, form,
                     [form, draw, data] {
                         LabReport::printReport(form, draw, PlanReportTitle(), QStringLiteral("ПРК"), data);
                     });
}

} // namespace channelplanlab
