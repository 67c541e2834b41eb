/*
 * Checks the verdicts on PDFs made by the labs' own report code and on edited, stripped, cut or
 * foreign ones, down to the Russian wording of the lines. The setup slot calculates one lab
 * session and saves the PDFs the other slots start from, all in one temporary directory. An edit
 * takes the same path each time: uncompress a report, change bytes, have the PDF mended, pass it
 * to CheckFile. The original report is never overwritten. The tools qpdf and fix-qdf must be on
 * the search path, and the command test finds its program through LAB_RUN_DIR.
 */
#include "checkfixture.h"

#include "check/reportcheck.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace checktest;
using namespace reportcheck;

// Qt Test runs the slots in the order they are declared, and the slots share files: command()
// reads the empty.pdf that unchecked_data() writes. Keep that order when moving or adding slots.
class TestCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Stays alive after the setup because alteredText() works out the expected figures from it and
    // unchecked_data() collects its data again. Calculating anything more on it would part it from
    // the saved reports.
    Session m_session;
    // m_report and m_copy hold the same trials under different students; m_plan comes from the
    // other lab and shares no trials with them.
    QString m_report, m_copy, m_plan;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Used in failure messages, so that a failed comparison shows every difference found.
    static QString joined(const FileVerdict &v) { return v.what.join(QStringLiteral(" | ")); }

    // A PDF of another program: pages, maybe an attached file of its own.
    QString otherPdf(const QString &name, const QString &attachName = QString(), const QByteArray &data = QByteArray())
    {
        const QString p = path(name);
        QPdfWriter w(p);
        // Without a name the PDF carries no attachment at all. With a lab's attachment name it
        // gets past the search for data, and the content of the data decides the verdict.
        if (!attachName.isEmpty())
            w.addFileAttachment(attachName, data, QStringLiteral("application/json"));
        // Declared after the writer, so it is destroyed first; that ends the painting and
        // completes the file before the caller opens it.
        QPainter painter(&w);
        painter.drawText(100, 100, QStringLiteral("Счёт № 17"));
        return p;
    }

    // Builds a small admissible plan, three nodes in a triangle with two ways from 1 to 3, and
    // saves its report. Returns an empty string when the PDF can't be written or CheckPlan doesn't
    // find the plan admissible, so the setup stops there.
    QString planReport(const QString &name)
    {
        using namespace channelplanlab;
        PlanModel m;
        m.drawLink = [](int, int, int, int, int) {};
        // The lambda holds a reference to m, which is fine only while m stays in this function.
        m.ShowAllWays = [&m] { m.SortWays(); m.DiscardCurrentWay(); };
        m.AddNode(100, 100);
        m.AddNode(300, 100);
        m.AddNode(200, 300);
        m.AddLink(1, 2);
        m.AddLink(2, 3);
        m.AddLink(1, 3);
        m.setWeight(1, 2, 10);
        m.setWeight(2, 3, 10);
        m.setWeight(1, 3, 8);
        // The first way goes 1, 2, 3 over two links, the second straight from 1 to 3. The amounts
        // set below count on this order: Ways[0] must have two links.
        m.ExtendWay(1);
        m.ExtendWay(2);
        m.ExtendWay(3);
        m.StoreWay();
        m.ExtendWay(1);
        m.ExtendWay(3);
        m.StoreWay();
        // The demand from 1 to 3 is met exactly by both ways together: 4 + 5 = 9.
        m.Requirements[1][3] = 9;
        m.Ways[0].Links[0].Amount = m.Ways[0].Links[1].Amount = 4;
        m.Ways[1].Links[0].Amount = 5;
        // What is left on each link, in the order of the table's columns: 10 - 4 = 6, 10 - 4 = 6
        // and 8 - 5 = 3. Change a weight or an amount and these must follow.
        const QStringList typed{QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("3")};
        PlanReportInput in;
        in.model = &m;
        in.check = CheckPlan(m, typed);
        in.when = QDateTime(QDate(2026, 3, 14), QTime(11, 0));
        // The printed table is typed in by hand and has to agree with the model: the pair, the
        // way's number, then the amount on each link, empty where the way doesn't use it. The last
        // row carries the typed remainders.
        in.paths << QStringList{QStringLiteral("№ пары УК"), QString(), QStringLiteral("№ пути"),
                                QStringLiteral("B1,2 C=10"), QStringLiteral("B2,3 C=10"), QStringLiteral("B1,3 C=8")};
        in.paths << QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4"),
                                QStringLiteral("4"), QString()};
        in.paths << QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"), QString(), QString(),
                                QStringLiteral("5")};
        in.paths << (QStringList{QString(), QString(), QStringLiteral("C")} + typed);
        const QString p = path(name);
        const bool ok = LabReport::writePdf(p, [&](LabReport::Canvas &c) { DrawPlanReport(c, in); }, PlanReportTitle(),
                                            [&] { return PlanData::AttachmentOf(in); });
        return ok && in.check.admissible ? p : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A square with one diagonal. Its three calculations and the two of experiment 2 are the 5
        // points that untouched() expects.
        m_session.plan(1, {{100, 100}, {400, 100}, {400, 400}, {100, 400}}, {{1, 2}, {2, 3}, {3, 4}, {1, 4}, {1, 3}});
        m_session.calculate(1, QStringLiteral("9"), 200, 3);
        m_session.calculate(1, QStringLiteral("8"), 150, 3);
        m_session.calculate(1, QStringLiteral("95"), 200, 3);
        m_session.fullMesh(2, 5);
        m_session.calculate(2, QStringLiteral("85"), 100, 2);
        m_session.calculate(2, QStringLiteral("7"), 100, 2);
        // experiment 3 calculated, then its series emptied (the editor opened again)
        m_session.plan(3, {{100, 300}, {500, 300}, {300, 100}}, {{1, 2}, {2, 3}});
        m_session.calculate(3, QStringLiteral("9"), 60, 2);
        // Works on experiment 3, the last one selected. Its point is gone from the count, yet the
        // report still counts it among the 3 experiments.
        m_session.store->resetSeries();
        m_session.statistics.completeExact();
        m_report = path(QStringLiteral("Отчёт_Петрова.pdf"));
        QVERIFY(m_session.save(m_report));
        // Only the name and the group change between the two saves, nothing is calculated again,
        // so both PDFs carry identical trials.
        m_session.surname = QStringLiteral("Сидоров");
        m_session.group = QStringLiteral("ИКТ-22");
        m_copy = path(QStringLiteral("Отчёт_Сидоров.pdf"));
        QVERIFY(m_session.save(m_copy));
        m_session.surname = QStringLiteral("Петрова");
        m_session.group = QStringLiteral("ИКТ-21");
        m_plan = planReport(QStringLiteral("Отчёт_ПРК.pdf"));
        QVERIFY(!m_plan.isEmpty());
    }

    // Untouched reports of both labs check out, each in one line.
    void untouched()
    {
        for (const QString &p : {m_report, m_plan}) {
            const FileVerdict v = CheckFile(p);
            QVERIFY2(v.kind == FileVerdict::Kind::Good, qPrintable(joined(v)));
            QVERIFY(LineOf(v).contains(QStringLiteral("отчёт верен")));
        }
        const FileVerdict v = CheckFile(m_report);
        QCOMPARE(v.student, QStringLiteral("Петрова, группа ИКТ-21"));
        QVERIFY2(LineOf(v).contains(QStringLiteral("3 опыта, 5 точек пересчитаны")), qPrintable(LineOf(v)));
        QVERIFY(CheckFiles({m_report, m_plan}).allGood());
    }

    // One count changed in the attached data: refused, the figure named with
    // both values.
    void alteredData()
    {
        QByteArray qdf = uncompressed(m_report, path(QStringLiteral("data.qdf")));
        QVERIFY(!qdf.isEmpty());
        static const QRegularExpression total(QStringLiteral("\"total\": (\\d+)"));
        // Latin-1 gives one character a byte, so the match's offsets fit the byte array even where
        // the file holds UTF-8 or binary data.
        const QRegularExpressionMatch m = total.match(QString::fromLatin1(qdf));
        QVERIFY(m.hasMatch());
        const qint64 was = m.captured(1).toLongLong();
        // Moves the last digit only, so the number keeps its length: 130 becomes 131, 129 becomes
        // 128.
        const qint64 now = was % 10 == 9 ? was - 1 : was + 1;
        qdf.replace(m.capturedStart(1), m.capturedLength(1), QByteArray::number(now));
        const QString edited = path(QStringLiteral("data-edited.pdf"));
        QVERIFY(mended(qdf, edited));
        const FileVerdict v = CheckFile(edited);
        QCOMPARE(v.kind, FileVerdict::Kind::Differs);
        // Exactly one line: a single altered count must not set off further differences.
        QCOMPARE(v.what.size(), 1);
        QVERIFY2(v.what.first().contains(QStringLiteral("сумма пар за испытания в данных отчёта %1, пересчёт — %2").arg(now).arg(was)),
                 qPrintable(joined(v)));
        QVERIFY(v.what.first().startsWith(QStringLiteral("Опыт N1, K = ")));
        QVERIFY(LineOf(v).contains(QStringLiteral("расхождения")));
    }

    // One percent changed in the page text: refused, the table, the row and
    // the column named with the printed and the calculated value.
    void alteredText()
    {
        // Kept apart from the edited bytes, so that each row tried below starts from the unedited
        // text.
        const QByteArray original = uncompressed(m_report, path(QStringLiteral("text.qdf")));
        QVERIFY(!original.isEmpty());
        const ExperimentFigures figures = FiguresOf(*m_session.store, &m_session.statistics, 1);
        const LabReport::Table table = ResultsTable(*m_session.store, figures, 1);
        int column = -1;
        for (int c = 0; c < table.header.size(); ++c)
            if (table.header[c].startsWith(QStringLiteral("Оценка, %")))
                column = c;
        QVERIFY(column >= 0);
        QString was, now;
        QByteArray qdf;
        for (const QStringList &row : table.rows) {
            qdf = original;
            was = row[column];
            now = was;
            const QChar last = was.back();
            // Same length, as editDrawnText() replaces glyph by glyph: a final 3 becomes 4, a
            // final 9 becomes 0.
            now.back() = last == QLatin1Char('9') ? QLatin1Char('0') : QChar(last.unicode() + 1);
            // Gives 1 only when the old text is drawn in a single place and its font has the new
            // characters; otherwise the next row is tried.
            if (editDrawnText(qdf, was, now) == 1)
                break;
            // Leaves the string empty if no row fits, which the check after the loop relies on.
            was.clear();
        }
        QVERIFY2(!was.isEmpty(), "no percent drawn in one place only");
        const QString edited = path(QStringLiteral("text-edited.pdf"));
        QVERIFY(mended(qdf, edited));
        const FileVerdict v = CheckFile(edited);
        QCOMPARE(v.kind, FileVerdict::Kind::Differs);
        QCOMPARE(v.what.size(), 1);
        const QString line = v.what.first();
        QVERIFY2(QRegularExpression(QStringLiteral("^Таблица \\d+, K = [0-9,.]+, ранг \\d, «Оценка, % от P\\*»: ")).match(line).hasMatch(),
                 qPrintable(line));
        // The page now shows the altered value, while the recalculation gives the one printed
        // before.
        QVERIFY2(line.endsWith(QStringLiteral("в отчёте %1 %, пересчёт — %2 %").arg(now, was)), qPrintable(line));
    }

    // The same trials under two names are copies of each other; either
    // alone checks out.
    void copies()
    {
        const CheckRun run = CheckFiles({m_report, m_plan, m_copy});
        QCOMPARE(run.copies.size(), 1);
        // Indices into the list passed in: the plan at 1 stays out of the group.
        QCOMPARE(run.copies.first(), (QList<int>{0, 2}));
        QVERIFY(!run.allGood());
        QCOMPARE(run.files[0].verdict, QStringLiteral("копия"));
        QVERIFY(LineOf(run.files[2]).contains(QStringLiteral("Те же испытания, что в Отчёт_Петрова.pdf")));
        const QStringList summary = SummaryOf(run);
        QVERIFY2(summary.first().startsWith(QStringLiteral("Копии: Отчёт_Петрова.pdf (Петрова, группа ИКТ-21), "
                                                           "Отчёт_Сидоров.pdf (Сидоров, группа ИКТ-22)")),
                 qPrintable(summary.join(QLatin1Char('\n'))));
        QVERIFY(CheckFiles({m_copy}).allGood());
        // the same report twice under one name is no copy
        QVERIFY(CheckFiles({m_report, m_report}).allGood());
    }

    // Files the check cannot take each get their own line.
    void unchecked_data()
    {
        // The files are made here, before the first row is run, so one failed preparation stops
        // the whole table.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("said");
        QTest::newRow("another program") << otherPdf(QStringLiteral("invoice.pdf"))
                                         << QStringLiteral("не проверен — PDF сделан не программой лабораторной работы");
        const QString stripped = path(QStringLiteral("stripped.pdf"));
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {m_report, QStringLiteral("--remove-attachment=") + reliabilitylab::LabData::fileName(),
                                            QStringLiteral("--"), stripped});
        QVERIFY(qpdf.waitForFinished(60000) && qpdf.exitCode() == 0);
        QTest::newRow("data missing") << stripped << QStringLiteral("не проверен — в отчёте нет данных работы");
        const QString empty = path(QStringLiteral("empty.pdf"));
        QVERIFY(writeAll(empty, QByteArray()));
        QTest::newRow("empty") << empty << QStringLiteral("не проверен — файл пуст");
        const QByteArray whole = readAll(m_report);
        const QString cut = path(QStringLiteral("cut.pdf"));
        // Half of a real report keeps the PDF's beginning but loses its end, which sets this case
        // apart from the one that is no PDF.
        QVERIFY(writeAll(cut, whole.left(whole.size() / 2)));
        QTest::newRow("truncated") << cut << QStringLiteral("не проверен — файл обрезан");
        QByteArray older = reliabilitylab::LabData::ToJson(reliabilitylab::LabData::Collect(m_session.input()));
        // Real data with only the format number lowered below FormatVersion, so nothing but the
        // version can be the reason.
        older.replace("\"version\": 1", "\"version\": 0");
        QTest::newRow("older format") << otherPdf(QStringLiteral("older.pdf"), reliabilitylab::LabData::fileName(), older)
                                      << QStringLiteral("не проверен — отчёт сделан прежней версией программы (формат данных 0");
        QTest::newRow("damaged data") << otherPdf(QStringLiteral("damaged.pdf"), reliabilitylab::LabData::fileName(), "{\"format\": [")
                                      << QStringLiteral("не проверен — данные работы в PDF повреждены");
        const QString text = path(QStringLiteral("notes.pdf"));
        QVERIFY(writeAll(text, "Это не отчёт.\n"));
        QTest::newRow("not a pdf") << text << QStringLiteral("не проверен — это не PDF-файл");
        QTest::newRow("missing") << path(QStringLiteral("нет.pdf")) << QStringLiteral("не проверен — файл не прочитать");
    }

    void unchecked()
    {
        QFETCH(QString, file);
        QFETCH(QString, said);
        const FileVerdict v = CheckFile(file);
        QCOMPARE(v.kind, FileVerdict::Kind::Unchecked);
        // A part of the line is enough; the text for the older format breaks off inside its
        // parenthesis.
        QVERIFY2(LineOf(v).contains(said), qPrintable(LineOf(v)));
    }

    // channelplanlab: a verdict changed in the data is refused.
    void alteredVerdict()
    {
        QByteArray qdf = uncompressed(m_plan, path(QStringLiteral("plan.qdf")));
        // replace() does nothing when the text isn't found, so this makes sure that there is
        // something to alter.
        QVERIFY(qdf.contains("\"admissible\": true"));
        // The opening quote belongs to the pattern: without it the word would also match inside
        // "inadmissible". Both flags are turned so that the data don't contradict themselves.
        qdf.replace("\"admissible\": true", "\"admissible\": false");
        qdf.replace("\"inadmissible\": false", "\"inadmissible\": true");
        const QString edited = path(QStringLiteral("plan-edited.pdf"));
        QVERIFY(mended(qdf, edited));
        const FileVerdict v = CheckFile(edited);
        QCOMPARE(v.kind, FileVerdict::Kind::Differs);
        QVERIFY2(v.what.first().startsWith(QStringLiteral("Проверка плана: в данных отчёта «ПРК недопустим.», пересчёт — «ПРК допустим.»")),
                 qPrintable(joined(v)));
    }

    // The command: a line a report and the summary; 0 only when all check out.
    void command()
    {
        const QString program = qEnvironmentVariable("LAB_RUN_DIR") + QStringLiteral("/reportcheck");
        QProcess p;
        p.start(program, {m_report, m_plan});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(p.exitCode(), 0);
        // The two reports come first, in the order given, and the overall sentence is the last
        // line.
        QCOMPARE(out.size(), 4);
        QVERIFY(out[0].startsWith(QStringLiteral("Отчёт_Петрова.pdf: Петрова, группа ИКТ-21 — отчёт верен")));
        QCOMPARE(out[3], QStringLiteral("Все отчёты верны."));
        p.start(program, {m_report, path(QStringLiteral("empty.pdf"))});
        QVERIFY(p.waitForFinished(60000));
        // One unchecked file is enough for 1, although the other report is right.
        QCOMPARE(p.exitCode(), 1);
        out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(out[1].startsWith(QStringLiteral("empty.pdf: не проверен — файл пуст")));
        QCOMPARE(out.last(), QStringLiteral("Не все отчёты верны."));
    }
};

// Supplies the application object that drawing text into a PDF needs. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCheck)
#include "tst_check.moc"
