/*
 * Ties a window's save and print actions to the lab report. Both routes hand the report code
 * functions that gather the input when called, not when the actions are created, so the report
 * follows the state at that moment.
 */
#include "windows/reportactions.h"

#include "calc/pointstats.h"
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "report/labdata.h"
#include "report/labreport.h"
#include "store/student.h"
#include "windows/forms.h"
#include "windows/tform2.h"

#include <QAction>
#include <QWidget>

namespace reliabilitylab {

namespace {

// The store and the statistics go in as pointers to the program's own objects, so later changes to
// them show through this input.
ReportInput currentInput()
{
    ReportInput in;
    in.store = &theStore();
    in.statistics = &theSeriesStatistics();
    in.surname = StudentSurname;
    in.group = StudentGroup;
    in.when = QDateTime::currentDateTime();
    in.conclusions = LabReport::reportConclusions();
    // the test's result, once the test has been finished in this run
    if (const TForm2 *test = forms().form2; test && test->model().state() == QuizModel::State::Finished) {
        // Reached only with a test window present and its quiz finished; otherwise in.quiz keeps
        // its initial value.
        const QuizModel &quiz = test->model();
        in.quiz = {true, quiz.score(), quiz.totalPoints(), quiz.percentText(), quiz.gradeText()};
    }
    return in;
}

LabReport::Draw currentReport()
{
    // Captures nothing and gathers the input anew on each run, so two drawings can carry different
    // times.
    return [](LabReport::Canvas &c) { DrawLabReport(c, currentInput()); };
}

// The report's data, attached to the PDF.
LabReport::Attachment currentData()
{
    return LabData::AttachmentOf(currentInput());
}

} // namespace

void SaveLabReport(QWidget *parent)
{
    // currentData is passed uncalled, unlike currentReport(), whose returned function does the
    // drawing. The surname is the second argument here but the fourth in printReport.
    LabReport::saveReport(parent, StudentSurname, currentReport(), LabReportTitle(), currentData);
}

void PrintLabReport(QWidget *parent)
{
    LabReport::printReport(parent, currentReport(), LabReportTitle(), StudentSurname, currentData);
}

ReportActions AddReportActions(QWidget *window)
{
    ReportActions a;
    // The window is the action's parent and deletes it, so the returned pointers are valid no
    // longer than the window.
    a.save = new QAction(LabReport::saveDialogTitle(), window);
    a.save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    a.save->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(a.save, &QAction::triggered, window, [window] { SaveLabReport(window); });
    a.print = new QAction(LabReport::printDialogTitle(), window);
    a.print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    a.print->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(a.print, &QAction::triggered, window, [window] { PrintLabReport(window); });
    // The shortcuts work only once the actions belong to the window. This order also puts saving
    // above printing in a context menu built from them.
    window->addAction(a.save);
    window->addAction(a.print);
    return a;
}

// The menu lists the actions the window holds, so AddReportActions must have run on the same
// window for the two to appear.
void AddReportContextMenu(QWidget *window, const ReportActions &actions)
{
    Q_UNUSED(actions);
    // the window's own actions make its context menu
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace reliabilitylab
