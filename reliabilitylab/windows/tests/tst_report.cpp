// The report from the work and comparison windows: Ctrl+S through the file
// dialog's seam into a PDF whose tables read as the windows show them,
// Ctrl+P through the printer's seam, and the comparison window's menu.
#include "calc/clockseededuniform.h"
#include "common/core/messages.h"
#include "common/report/reportfile.h"
#include "common/report/tests/pdftext.h"
#include "store/store.h"
#include "windows/forms.h"
#include "store/student.h"
#include "windows/tform2.h"
#include "windows/tform4.h"
#include "windows/tform7.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QLineEdit>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <cstring>

using namespace reliabilitylab;

namespace {

// Seeding gives the same number instead of a clock value, so the trials draw the same sequence in
// each run as long as the calculations come in the same order.
class FixedSeed : public ClockSeededUniform {
public:
    void seed() override { seedWith(2026); }
};

// Takes the column first, while QTableWidget::item takes the row first, so the swap is made here:
// cellText(g, 1, 3) reads row 3, column 1. A cell without an item reads as an empty text. The
// trimming drops padding, which would otherwise not match the cells read from the PDF.
QString cellText(const QTableWidget *g, int column, int row)
{
    const QTableWidgetItem *item = g->item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one set of windows and one
// calculated experiment. initTestCase calculates that experiment, and the later tests compare
// their PDFs with the grids it filled, so a test that calculates again would change what the
// others expect. The stubs put in place there answer at once, inside the key click, which is why
// most checks can follow a click without waiting.
class TestReportKeys : public QObject {
    Q_OBJECT

    TForm4 *w = nullptr;
    // The work window is handed the address of this object, so it has to outlive the windows;
    // cleanupTestCase destroys them while the member still exists.
    FixedSeed random;
    Messages::Recorder *messages = nullptr;
    QTemporaryDir dir;
    // The path the current test reads back. The dialog stub does not look at it, so a test has to
    // put the same path into answers as well.
    QString chosenPath;
    QStringList answers;     // the save dialog's answers, in turn; then cancelled
    QStringList suggestions; // what each opening of the dialog was given
    LabReport::FileChooser previousChooser;
    LabReport::ConclusionsAsker previousAsker;

private slots:
    void initTestCase()
    {
        // Set before the windows are created. The expected rows spell K with the Russian decimal
        // comma, as 0,93.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const QString run = qEnvironmentVariable("LAB_RUN_DIR");
        // The emptiness check comes first, so an unset variable fails here without a folder change
        // being tried. The store's WorkDir is taken from the current folder further down, so this
        // has to come before it.
        QVERIFY2(!run.isEmpty() && QDir::setCurrent(run), "LAB_RUN_DIR is not the run folder");
        messages = new Messages::Recorder();
        // the conclusions window answered "Пропустить", but where a test opens it
        previousAsker = LabReport::setConclusionsAsker(
            [](QWidget *, const QString &, std::function<void(bool, const QString &)> done) { done(true, QString()); });
        // Stands in for the save dialog: it notes the suggested name, then hands over the next
        // queued path. With the queue empty the callback is not called at all, which is how a
        // cancelled dialog looks to the caller. A test that queues one path and has it refused
        // therefore sees two suggestions and then the end of the road.
        previousChooser = LabReport::setFileChooser(
            [this](QWidget *, const QString &s, std::function<void(const QString &)> chosen) {
                suggestions << s;
                if (!answers.isEmpty())
                    chosen(answers.takeFirst());
            });
        createAllForms();
        w = forms().form4;
        w->setRandomSource(&random);
        // With the timer stopped, no preview ticks come in between the steps of a test.
        w->Timer1->stop();
        StudentSurname = QStringLiteral("Кузнецова");
        StudentGroup = QStringLiteral("РТ-31");

        // experiment 1: four stations in a ring with a chord, two values of K
        ExperimentStore &s = theStore();
        s.WorkDir = QDir::currentPath();
        const QList<QPoint> st = {{120, 100}, {520, 110}, {540, 420}, {140, 400}};
        s.StationCount[1] = int(st.size());
        // Stations are numbered from 1 in the store, while the list counts from 0: st[0] becomes
        // StationX[1][1], where the first index is the experiment.
        for (int k = 0; k < st.size(); ++k) {
            s.StationX[1][k + 1] = st[k].x();
            s.StationY[1][k + 1] = st[k].y();
        }
        // Each link is written in both directions, as the matrix is symmetric. Of the six possible
        // pairs only 1–3 stays without a link.
        for (const auto &l : QList<QPair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {4, 1}, {2, 4}})
            s.Adjacency[1][l.first][l.second] = s.Adjacency[1][l.second][l.first] = 1;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The field takes the digits after the decimal point, so "8" is K = 0,8 and "93" is K =
        // 0,93. The order matters: the grids keep the last calculation, and the tests look for the
        // rows of 0,93.
        for (const QString &k : {QStringLiteral("8"), QStringLiteral("93")}) {
            w->Edit1->setText(k);
            w->Edit3->setText(QStringLiteral("150"));
            // The rank is set as a text and not typed: a character key pressed in this field
            // empties the series, and the length of 2 checked below would not be reached.
            w->Edit2->setText(QStringLiteral("3"));
            QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
        }
        QVERIFY(theStore().ExperimentDone[1]);
        QCOMPARE(theStore().SeriesLength[1], 2);
    }

    // The windows go first, while the random source and the message recorder they work with still
    // exist. The dialog stub holds a pointer to this object, so the earlier chooser has to be put
    // back before the object goes.
    void cleanupTestCase()
    {
        destroyAllForms();
        LabReport::setFileChooser(previousChooser);
        LabReport::setConclusionsAsker(previousAsker);
        delete messages;
    }

    // Ctrl+S in the work window: the file holds the student and the numbers
    // of the link table and of the count grid as the window shows them.
    void saveFromWorkWindow()
    {
        chosenPath = dir.filePath(QStringLiteral("работа.pdf"));
        answers = QStringList{chosenPath};
        // Emptied so that the last message checked below can come from this save alone.
        messages->clear();
        // Window shortcuts are matched in the active window, so the key is sent after the
        // activation has been waited for.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->Edit1, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(QFileInfo::exists(chosenPath), qPrintable(messages->texts.join('\n')));
        QVERIFY(messages->texts.last().startsWith(QStringLiteral("Отчёт сохранён в файл")));
        const QStringList lines = PdfText::lines(chosenPath);
        QVERIFY2(!lines.isEmpty(), "pdftotext (poppler-utils) gave nothing");
        const QString all = lines.join(QLatin1Char('\n'));
        QVERIFY(all.contains(QStringLiteral("Кузнецова")));
        QVERIFY(all.contains(QStringLiteral("РТ-31")));
        // the link table: lengths below the diagonal, availabilities above
        int row = 0;
        for (int i = 1; i <= 4; ++i)
            for (int j = i + 1; j <= 4; ++j) {
                // A pair without a link has no row, and the row number grows only for the links
                // present: 1–2, 1–4, 2–3, 2–4 and 3–4 are numbered 1 to 5, with 1–3 passed over.
                if (!theStore().Adjacency[1][i][j])
                    continue;
                // Since i is less than j, column i of row j lies below the diagonal and gives the
                // length, and column j of row i lies above it and gives the availability. Link 1–4
                // is row 2 of the report, with its length from row 4, column 1 and its
                // availability from row 1, column 4.
                const QStringList cells{QString::number(++row), QStringLiteral("%1–%2").arg(i).arg(j),
                                        cellText(w->StringGrid4, i, j), cellText(w->StringGrid4, j, i)};
                QVERIFY2(PdfText::hasRow(lines, cells), qPrintable(cells.join(' ')));
            }
        // the count grid of the last calculation (K = 0,93)
        for (int r = 1; r <= 3; ++r) {
            // The grid's row is the rank, 1 to 3 for the rank 3 entered; columns 1 and 2 are its
            // two figures for that rank.
            const QStringList cells{QStringLiteral("0,93"), QString::number(r), cellText(w->StringGrid7, 1, r),
                                    cellText(w->StringGrid7, 2, r)};
            QVERIFY2(PdfText::hasRow(lines, cells), qPrintable(cells.join(' ')));
        }
        QVERIFY(all.contains(QStringLiteral("Выводы")));
        // the report's own data beside the pages
        QCOMPARE(PdfText::attachments(chosenPath), QStringList{QStringLiteral("reliabilitylab-data.json")});
    }

    // The knowledge test's result goes into the report once the test is
    // finished, as its window shows it.
    void quizResultOnceFinished()
    {
        // Saves under the given name and returns the lines of the PDF. The callers search this
        // list for a whole line, so the heading has to stand alone on its line to be found.
        auto saved = [&](const QString &name) {
            chosenPath = dir.filePath(name);
            answers = QStringList{chosenPath};
            w->activateWindow();
            QTest::keyClick(w->Edit1, Qt::Key_S, Qt::ControlModifier);
            return PdfText::lines(chosenPath);
        };
        TForm2 *test = forms().form2;
        // The test is already running without anyone having opened its window, so the next click
        // answers its first question.
        QCOMPARE(test->model().state(), QuizModel::State::Running);
        QTest::mouseClick(test->Button1, Qt::LeftButton); // one question answered: not finished
        QVERIFY(!saved(QStringLiteral("тест1.pdf")).contains(QStringLiteral("Результат теста")));
        // The limit of 100 clicks ends the loop even if the test never finishes; the state check
        // after it then fails instead of the run hanging.
        for (int k = 0; k < 100 && test->model().state() == QuizModel::State::Running; ++k)
            QTest::mouseClick(test->Button1, Qt::LeftButton);
        QCOMPARE(test->model().state(), QuizModel::State::Finished);
        const QStringList lines = saved(QStringLiteral("тест2.pdf"));
        // A missing heading gives -1, and 0 would mean that the report begins with it, so the
        // check asks for more than 0. The score, the percentage and the grade must be the next
        // three lines, with nothing between them.
        const int at = lines.indexOf(QStringLiteral("Результат теста"));
        QVERIFY(at > 0);
        // the score with the test's maximum, in the report's words
        QCOMPARE(lines.mid(at + 1, 3), (QStringList{QStringLiteral("Набрано баллов: %1 из %2")
                                                        .arg(test->model().score())
                                                        .arg(test->model().totalPoints()),
                                                    test->model().percentText().simplified(),
                                                    test->model().gradeText().simplified()}));
    }

    // The comparison window: Ctrl+S, Ctrl+P (the same pages to the printer)
    // and both in its context menu.
    void comparisonWindow()
    {
        QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
        TForm7 *c = forms().form7;
        QVERIFY(QTest::qWaitForWindowExposed(c));
        c->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c));
        // Under this policy Qt builds the context menu from the window's own actions, so comparing
        // the list of actions, order included, checks the menu itself.
        QCOMPARE(c->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList menu;
        for (QAction *a : c->actions())
            menu << a->text();
        QCOMPARE(menu, QStringList({QStringLiteral("Сохранить отчёт в PDF…"), QStringLiteral("Печать отчёта…")}));

        chosenPath = dir.filePath(QStringLiteral("сравнение.pdf"));
        answers = QStringList{chosenPath};
        QTest::keyClick(c, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFileInfo::exists(chosenPath));
        // Of the two K values calculated, 0,93 is both the last and the largest.
        QVERIFY(PdfText::hasRow(PdfText::lines(chosenPath), {QStringLiteral("Опыт N1:"), QStringLiteral("Кгот.:"), QStringLiteral("0,93")}));

        const QString printed = dir.filePath(QStringLiteral("печать.pdf"));
        // Turns the printer into a PDF writer, so no real printer is needed and the pages can be
        // read back. The stub refers to a local path, so it must not stay in place after this
        // function; it is taken out right after the key click, before a failing check could return
        // early.
        const auto previous = LabReport::setPrinterChooser([&](QWidget *, QPrinter &printer, std::function<void(bool)> done) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            done(true);
        });
        QTest::keyClick(c, Qt::Key_P, Qt::ControlModifier);
        LabReport::setPrinterChooser(previous);
        QVERIFY(QFileInfo::exists(printed));
        const QStringList lines = PdfText::lines(printed);
        QVERIFY(lines.join(' ').contains(QStringLiteral("Кузнецова")));
        QCOMPARE(PdfText::attachments(printed), QStringList{QStringLiteral("reliabilitylab-data.json")});
        QVERIFY(PdfText::hasRow(lines, {QStringLiteral("0,93"), QStringLiteral("3"), cellText(w->StringGrid7, 1, 3),
                               cellText(w->StringGrid7, 2, 3)}));
    }

    // The work window offers the report as the comparison window does: in
    // its context menu, and a line with the two keys in a free place, clear
    // of every control and wide enough for its words.
    void workWindowMenuAndHint()
    {
        QCOMPARE(w->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList menu;
        for (QAction *a : w->actions())
            menu << a->text();
        QCOMPARE(menu, QStringList({QStringLiteral("Сохранить отчёт в PDF…"), QStringLiteral("Печать отчёта…")}));
        QLabel *hint = w->findChild<QLabel *>(QStringLiteral("reportHint"));
        QVERIFY(hint && hint->isVisible());
        QVERIFY(hint->text().contains(QStringLiteral("Ctrl+S")) && hint->text().contains(QStringLiteral("Ctrl+P")));
        // heightForWidth tells the height the wrapped text needs at the label's present width; if
        // that exceeded the label's height, some of the words would be cut off.
        QVERIFY2(hint->heightForWidth(hint->width()) <= hint->height(),
                 qPrintable(QStringLiteral("%1 px for %2").arg(hint->height()).arg(hint->heightForWidth(hint->width()))));
        // A child's geometry is given in its parent's coordinates, so the window's area starts at
        // (0, 0) and not at its place on the screen.
        const QRect area(QPoint(0, 0), w->size());
        QVERIFY(area.contains(hint->geometry()));
        // Only direct children share the hint's coordinates; the geometry of deeper widgets is
        // relative to their own parents and could not be compared with it.
        for (QWidget *other : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Dialogs owned by the window are its children too, but their geometry is in screen
            // coordinates, so they are passed over along with the hidden controls.
            if (other == hint || !other->isVisible() || other->isWindow())
                continue;
            QVERIFY2(!other->geometry().intersects(hint->geometry()),
                     qPrintable(other->metaObject()->className() + QStringLiteral(" ") + other->objectName()
                                + QStringLiteral(" under the hint")));
        }
    }

    // The conclusions typed in their window stand in the report in place of
    // the lines; the window opens again with them; "Пропустить" keeps the lines.
    void typedConclusions()
    {
        // An empty function takes the stub away, and the real conclusions window opens.
        const auto seam = LabReport::setConclusionsAsker({});
        // A failing QVERIFY returns from the function at once, so the stub is put back by a guard
        // and not by a last line that might be skipped.
        const auto restore = qScopeGuard([seam] { LabReport::setConclusionsAsker(seam); });
        // Starts a save, lets the caller act on the conclusions window, and tells whether the file
        // appeared. It reports failure through its result because QVERIFY contains a plain return,
        // which does not compile in a lambda returning bool.
        auto save = [&](const QString &name, const std::function<void(QDialog *)> &answer) {
            chosenPath = dir.filePath(name);
            answers = QStringList{chosenPath};
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w))
                return false;
            QTest::keyClick(w->Edit1, Qt::Key_S, Qt::ControlModifier);
            QDialog *window = nullptr;
            // The key click returns while the window is still open, so it can be looked up here.
            // Visibility is checked as well as the title, since a window closed earlier may still
            // be among the children.
            for (QDialog *d : w->findChildren<QDialog *>())
                if (d->isVisible() && d->windowTitle() == QStringLiteral("Выводы по работе"))
                    window = d;
            if (!window) {
                qWarning("no conclusions window");
                return false;
            }
            answer(window);
            // Up to 100 waits of 20 ms, about two seconds, for the file to be written after the
            // answer; the wait ends as soon as the file exists.
            for (int k = 0; k < 100 && !QFileInfo::exists(chosenPath); ++k)
                QTest::qWait(20);
            return QFileInfo::exists(chosenPath);
        };
        const QString typed = QStringLiteral("Надёжность растёт с K.");
        // Starts as a text the window would not give, so the check for an empty field cannot pass
        // unless the field was really read.
        QString prefilled = QStringLiteral("?");
        bool focused = false;
        QVERIFY(save(QStringLiteral("выводы.pdf"), [&](QDialog *d) {
            auto *edit = d->findChild<QPlainTextEdit *>();
            prefilled = edit->toPlainText();
            focused = d->focusWidget() == edit;
            edit->insertPlainText(typed);
            QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
        }));
        QVERIFY(prefilled.isEmpty() && focused);
        QStringList lines = PdfText::lines(chosenPath);
        // The word may stand on a line of its own earlier in the report, so the search starts from
        // the last such line. The filter drops blank lines, and value(0) gives the first one left,
        // or an empty text if none is, which then fails the comparison.
        QCOMPARE(lines.mid(lines.lastIndexOf(QStringLiteral("Выводы")) + 1).filter(QRegularExpression(QStringLiteral("\\S"))).value(0),
                 typed);
        QVERIFY(save(QStringLiteral("строки.pdf"), [&](QDialog *d) {
            prefilled = d->findChild<QPlainTextEdit *>()->toPlainText();
            // If no button has this caption, nothing is clicked, the file does not appear, and
            // save returns false after its wait.
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Пропустить"))
                    b->click();
        }));
        QCOMPARE(prefilled, typed); // what was typed before
        // Skipping leaves the text in the window's field, as the prefilled value shows, but keeps
        // it out of this report.
        QVERIFY(!PdfText::lines(chosenPath).join(' ').contains(typed));
        // "Отмена" (Esc): the road stops, no file
        const QString none = dir.filePath(QStringLiteral("нет.pdf"));
        answers = QStringList{none};
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->Edit1, Qt::Key_S, Qt::ControlModifier);
        QDialog *window = nullptr;
        for (QDialog *d : w->findChildren<QDialog *>())
            if (d->isVisible() && d->windowTitle() == QStringLiteral("Выводы по работе"))
                window = d;
        QVERIFY(window);
        QTest::keyClick(window->findChild<QPlainTextEdit *>(), Qt::Key_Escape);
        // Gives delayed work a moment to run, so that a file written after the key press would be
        // noticed.
        QTest::qWait(50);
        QVERIFY(!QFileInfo::exists(none));
        // If the road stopped before the file dialog, the path is still queued, and a later test's
        // first dialog would be given it.
        answers.clear();
    }

    // Names the student gives that must not send the report elsewhere or
    // replace what is not a report: a name with quotes typed into the real
    // dialog, a named pipe, and printing into a file on a full disk.
    void refusedNames_data()
    {
        // The last kind is not compared by name: refusedNames treats whatever is neither "quotes"
        // nor "pipe" as the full disk.
        QTest::addColumn<QString>("kind");
        QTest::newRow("quotes typed") << QStringLiteral("quotes");
        QTest::newRow("named pipe") << QStringLiteral("pipe");
        QTest::newRow("print to a full disk") << QStringLiteral("full disk");
    }

    void refusedNames()
    {
        QFETCH(QString, kind);
        // A fresh folder for each row, removed with its contents when the function ends. It is
        // declared before the guards, so they run first.
        QTemporaryDir here;
        messages->clear();
        suggestions.clear();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (kind == QLatin1String("quotes")) {
            QVERIFY(QDir(here.path()).mkdir(QStringLiteral("Отчёты")));
            const QString path = here.filePath(QStringLiteral("Отчёты/rep \"1\".pdf"));
            // With the stub taken out the real dialog opens, and the queued answers play no part
            // in this row.
            const LabReport::FileChooser seam = LabReport::setFileChooser({});
            const auto restore = qScopeGuard([seam] { LabReport::setFileChooser(seam); });
            QTest::keyClick(w->Edit1, Qt::Key_S, Qt::ControlModifier);
            auto *dialog = w->findChild<QFileDialog *>();
            QVERIFY(dialog);
            // This is the object name of the name field in Qt's own widget dialog; a native system
            // dialog would have no such child.
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(path);
            QTest::keyClick(edit, Qt::Key_Return);
            // The real dialog may finish through the event loop, so the message is waited for,
            // unlike after the stubs, which answer within the key click.
            QTRY_VERIFY(!messages->texts.isEmpty());
            QCOMPARE(messages->texts.last(), QStringLiteral("Отчёт сохранён в файл «%1».").arg(path));
            QCOMPARE(QDir(here.filePath(QStringLiteral("Отчёты"))).entryList(QDir::Files), QStringList{QStringLiteral("rep \"1\".pdf")});
            // Qt's file dialog can read quotes as marks around separate names. Read that way, the
            // text would name the quoted part alone, 1, which gives 1.pdf once the suffix is
            // added.
            QVERIFY(!QFileInfo::exists(here.filePath(QStringLiteral("1.pdf"))));
        } else if (kind == QLatin1String("pipe")) {
            const QString pipe = here.filePath(QStringLiteral("канал.pdf"));
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {pipe}), 0);
            // One path only: after the refusal the dialog opens a second time, finds the queue
            // empty and counts as cancelled, which ends the exchange.
            answers = QStringList{pipe};
            QTest::keyClick(w->Edit1, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(messages->texts.size(), 1);
            QVERIFY2(messages->texts.first().contains(QStringLiteral("не обычный файл, а устройство или канал")),
                     qPrintable(messages->texts.first()));
            // the dialog again, on the name refused
            QCOMPARE(suggestions.size(), 2);
            QCOMPARE(suggestions.last(), pipe);
            // The name still belongs to something that is not a regular file, so the pipe was not
            // replaced by a report.
            QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        } else {
            const QString disk = here.filePath(QStringLiteral("small"));
            QVERIFY(QDir().mkdir(disk));
            // Mounts a file system of a few kilobytes, too small for the report. A non-zero exit
            // code means the mount was not made, and the row is then skipped and not failed.
            if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                            QStringLiteral("size=6k"), QStringLiteral("tmpfs"), disk})
                != 0)
                QSKIP("a full disk needs a small tmpfs, which only the super-user can mount");
            // Declared after the temporary folder and so run before its removal: the disk is
            // unmounted first, and the folder can then be deleted.
            const auto unmount = qScopeGuard([disk] { QProcess::execute(QStringLiteral("umount"), {disk}); });
            const QString printed = disk + QStringLiteral("/печать.pdf");
            const auto previous = LabReport::setPrinterChooser([&](QWidget *, QPrinter &printer, std::function<void(bool)> done) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(printed);
                done(true);
            });
            const auto restore = qScopeGuard([previous] { LabReport::setPrinterChooser(previous); });
            QTest::keyClick(w->Edit1, Qt::Key_P, Qt::ControlModifier);
            QVERIFY(!messages->texts.isEmpty());
            QVERIFY2(messages->texts.last().contains(QStringLiteral("На диске не хватает места для файла «%1»").arg(printed))
                         && messages->texts.last().endsWith(QStringLiteral("Отчёт не напечатан.")),
                     qPrintable(messages->texts.last()));
            // Hidden entries are listed too, so a partly written file left under a temporary name
            // would also fail the check.
            QVERIFY(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        }
    }
};

// Supplies main with a QApplication, which the windows need. The class with Q_OBJECT is defined in
// a .cpp file, so its generated moc code is included after it.
QTEST_MAIN(TestReportKeys)
#include "tst_report.moc"
