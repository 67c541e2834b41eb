// The report of the main window: Ctrl+S through the file dialog's seam into
// a PDF with a title page, the sections in their order, the matrices, the
// paths table with its residues and the plan check as the window shows them,
// numbered captions, and the graph without the cursor's colour.
#include "common/report/reportfile.h"
#include "report/planreport.h"
#include "windows/tform1report.h"
#include "common/report/tests/pdftext.h"
#include "labfixture.h"

#include <QImage>
#include <QTemporaryDir>

using namespace channelplanlab;

namespace {

// Trimmed, because the grids' texts are compared with text read back from the PDF, where padding
// blanks carry no meaning. The column comes first, then the row.
QString cellText(HtmlGrid *g, int c, int r)
{
    return g->cell(c, r).trimmed();
}

} // namespace

// Qt Test calls checkedPlan() once for each row that checkedPlan_data() adds. Each run builds its
// own Lab and its own PDF, so no plan carries over from row to row.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Runs once before the first row. The asker set below stays for all rows and calls done at
        // once, so the save is finished by the time the key click returns.
        useRunFolder();
        // the conclusions window answered "Пропустить"
        LabReport::setConclusionsAsker(
            [](QWidget *, const QString &, std::function<void(bool, const QString &)> done) { done(true, QString()); });
    }
    void checkedPlan_data();
    void checkedPlan();
};

// The values of a row must follow the addColumn order and types, and checkedPlan() fetches them by
// these names. The sums are typed into the residues row as a student would; the program does not
// fill them in.
void TestReport::checkedPlan_data()
{
    QTest::addColumn<int>("requirement");
    QTest::addColumn<int>("weight23");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("sums");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("message");
    QTest::newRow("admissible") << 10 << 10 << 5 << 5 << QStringList{"5", "5", "5", "5", "10"}
                                << QStringLiteral("ПРК допустим.") << QStringLiteral("ПРК допустим. Покажите преподавателю.");
    // The first path puts 12 on links 1–2 and 2–3, the second puts 6 on 1–4 and 4–3. Link 2–3 has
    // weight 20 and keeps 20 - 12 = 8, while 1–2 ends at -2 and is the one link the verdict names.
    QTest::newRow("inadmissible") << 18 << 20 << 12 << 6 << QStringList{"-2", "8", "4", "4", "0"}
                                  << QStringLiteral("ПРК недопустим. Перегружена линия: 1–2 (остаток \u22122).")
                                  << QStringLiteral("ПРК недопустим. Пересчитайте.");
    QTest::newRow("four overloaded") << 24 << 10 << 12 << 12 << QStringList{"-2", "-2", "-2", "-2", "10"}
                                     << QStringLiteral("ПРК недопустим. Перегружены линии: 1–2 (остаток \u22122), 2–3 "
                                                       "(остаток \u22122), 1–4 (остаток \u22122), 4–3 (остаток \u22122).")
                                     << QStringLiteral("ПРК недопустим. Пересчитайте.");
    // Same plan as the admissible row, but 4 is typed for link 2–3 where 10 - 5 = 5 is right. The
    // check stops at the sum, so the report has to say it was not passed instead of giving a
    // verdict on the plan.
    QTest::newRow("wrong residue") << 10 << 10 << 5 << 5 << QStringList{"5", "4", "5", "5", "10"}
                                   << QStringLiteral("Проверка не пройдена")
                                   << QStringLiteral("Неверная сумма для ребра 2-3");
}

void TestReport::checkedPlan()
{
    QFETCH(int, requirement);
    QFETCH(int, weight23);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, sums);
    QFETCH(QString, verdict);
    QFETCH(QString, message);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(square(lab, requirement, weight23));
    // Columns from 3 on are links, and rows 2 and 3 are the two paths. Each path's amount goes
    // into both of its links: columns 3 and 4 for the first, 5 and 6 for the second.
    QVERIFY(lab.typeTable(3, 2, QString::number(first)));
    QVERIFY(lab.typeTable(4, 2, QString::number(first)));
    QVERIFY(lab.typeTable(5, 3, QString::number(second)));
    QVERIFY(lab.typeTable(6, 3, QString::number(second)));
    HtmlGrid *paths = lab.form1.AdvStringGrid3;
    // Taken before F2, while the residues row is still the last one; an inadmissible check appends
    // an empty row after it.
    const int last = paths->rowCount() - 1;
    for (int d = 0; d < sums.size(); ++d)
        QVERIFY(lab.typeTable(3 + d, last, sums[d]));
    QVERIFY(press(Qt::Key_F2));
    QCOMPARE(lab.rec.texts.last(), message);

    // Without a selected node the count of red pixels further down would be zero whatever the
    // report did with the selection.
    lab.form1.Model.SelectedNode = 3; // the cursor on a node: red on the screen

    // The folder is deleted when this object goes out of scope, so everything read from the PDF
    // has to be read within this function.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("прк.pdf"));
    // The chooser holds pdf by reference. The previous one is put back right after the key click
    // and before the next check, since a failing QVERIFY returns at once and would leave a chooser
    // pointing at a dead local.
    const auto previous = LabReport::setFileChooser(
        [&](QWidget *, const QString &, std::function<void(const QString &)> chosen) { chosen(pdf); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    LabReport::setFileChooser(previous);
    QVERIFY2(QFileInfo::exists(pdf), qPrintable(lab.rec.texts.join('\n')));
    const QStringList lines = PdfText::lines(pdf);
    // Stops here with the likely cause if no text could be extracted; otherwise each later text
    // check would fail with a misleading message.
    QVERIFY2(lines.size() > 10, "pdftotext (poppler-utils) gave nothing");
    QCOMPARE(PdfText::attachments(pdf), QStringList{QStringLiteral("channelplanlab-data.json")});

    // the two matrices, nodes 1..4, as their grids read
    for (HtmlGrid *g : {lab.form1.AdvStringGrid1, lab.form1.AdvStringGrid2})
        for (int r = 1; r <= 4; ++r) {
            QStringList row;
            for (int c = 0; c <= 4; ++c)
                row << cellText(g, c, r);
            QVERIFY2(PdfText::hasRow(lines, row), qPrintable(row.join(' ')));
        }
    // the paths table: the path rows with their amounts, the residues row
    for (int r = 2; r < paths->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < paths->columnCount(); ++c)
            row << cellText(paths, c, r).remove(QRegularExpression(QStringLiteral("<[^>]*>")))
                       .replace(QRegularExpression(QStringLiteral("^-")), QStringLiteral("\u2212"));
        if (row.join(QString()).trimmed().isEmpty())
            continue; // the empty row an inadmissible check appends
        QVERIFY2(PdfText::hasRow(lines, row), qPrintable(row.join(' ')));
    }
    // the header of each link column: its nodes and weight
    QVERIFY(PdfText::hasRow(lines, {QStringLiteral("B2,3"), QStringLiteral("C=%1").arg(weight23)})
            || lines.join(' ').contains(QStringLiteral("C=%1").arg(weight23)));
    const QString all = lines.join(QLatin1Char(' '));
    QVERIFY2(all.contains(verdict), qPrintable(all.right(600)));
    // The window's message may hold a hyphen, as "2-3" does in the wrong residue row, and the next
    // check forbids that in print. Hence the comparison with the printed form of the message.
    QVERIFY(all.contains(PrintedMessage(message)));
    QVERIFY2(!all.contains(QRegularExpression(QStringLiteral("\\d-\\d"))), "a hyphen in a pair");
    QVERIFY2(!all.contains(QRegularExpression(QStringLiteral("(^|\\s)-\\d"))), "a hyphen for a minus");

    // the title page, then the sections in their order
    const QList<QStringList> pages = PdfText::pages(pdf);
    QVERIFY(pages.size() >= 2);
    const QString title = pages.first().join(' ');
    for (const QString &want : {QStringLiteral("ОТЧЁТ"), QStringLiteral("«План распределения каналов (ПРК)»"),
                                QStringLiteral("по дисциплине «Сети связи»"), QStringLiteral("Выполнил: студент группы"),
                                QStringLiteral("Проверил:"), QStringLiteral("(город)")})
        QVERIFY2(title.contains(want), qPrintable(want));
    QString rest;
    // Starts after the title page, which has its own "Выполнил:" and "Проверил:"; the last two
    // entries below must be found at the end of the report instead.
    for (int n = 1; n < pages.size(); ++n)
        rest += pages[n].join('\n') + '\n';
    qsizetype at = 0;
    for (const QString &section :
         {QStringLiteral("Цель работы"), QStringLiteral("Исходные данные"), QStringLiteral("Рисунок 1 — Граф сети"),
          QStringLiteral("Таблица 1 — Матрица весов линий связи"), QStringLiteral("Таблица 2 — Матрица требований"),
          QStringLiteral("Порядок выполнения"), QStringLiteral("6. Проверить, допустим ли ПРК."),
          QStringLiteral("Результаты"), QStringLiteral("Таблица 3 — Таблица путей"), QStringLiteral("Проверка плана"),
          QStringLiteral("Выводы"), QStringLiteral("Выполнил:"), QStringLiteral("Проверил:")}) {
        // Each search starts at the previous hit, so a section standing too early gives -1 just
        // like an absent one. Lines are still separated by line breaks here, so each heading must
        // fit on one line.
        at = rest.indexOf(section, at);
        QVERIFY2(at >= 0, qPrintable(section + QStringLiteral(" missing or out of order")));
    }

    // every table and figure referred to in the text before its caption
    const QString flat = QString(rest).replace(QLatin1Char('\n'), QLatin1Char(' '));
    auto captions = QRegularExpression(QStringLiteral("(Таблица|Рисунок) (\\d+) — ")).globalMatch(flat);
    int referred = 0;
    while (captions.hasNext()) {
        const auto m = captions.next();
        const QString number = m.captured(2);
        // Lower-case inflected forms only, so a caption never counts as a reference. "таблицах 1 и
        // 2" refers to table 2 through the optional group, and the lookahead keeps 1 from matching
        // 10.
        const QRegularExpression ref(m.captured(1) == QStringLiteral("Таблица")
                                         ? QStringLiteral("таблиц(а|е|ы|ах) (\\d+ и )?") + number + QStringLiteral("(?!\\d)")
                                         : QStringLiteral("рисун(ок|ке|ка) ") + number + QStringLiteral("(?!\\d)"));
        QVERIFY2(flat.left(m.capturedStart()).contains(ref), qPrintable(m.captured(0) + QStringLiteral("before its reference")));
        ++referred;
    }
    // Also keeps the loop from passing with no captions found at all.
    QCOMPARE(referred, 4); // the graph, the two matrices, the paths

    // the paths table: "№ пары УК" over both node columns, the checked
    // residues its last row
    const LabReport::Table table = PathsTable(ReportInputOf(lab.form1).paths);
    QCOMPARE(table.headerSpans.mid(0, 3), (QList<int>{2, 0, 1}));
    QVERIFY(!table.rows.isEmpty());
    // The first three cells are not link columns, so mid(3) lines up with sums. For an
    // inadmissible plan this also shows that the appended empty row stays out of the table.
    QCOMPARE(table.rows.last().mid(3).join(' ').replace(QChar(0x2212), QLatin1Char('-')), sums.join(' '));
    QList<PdfText::Word> words = PdfText::words(pdf);
    int pairHead = -1;
    // The bound leaves room for a third word, whose right edge is needed for the centre of the
    // heading.
    for (int k = 0; k + 2 < words.size() && pairHead < 0; ++k)
        if (words[k].text == QStringLiteral("№") && words[k + 1].text == QStringLiteral("пары"))
            pairHead = k;
    QVERIFY(pairHead >= 0);
    // Width of one column in points: 210 mm less 30 mm of margins, shared equally. With 8 columns
    // that is 510.2 / 8 = 63.8.
    const double column = (210.0 - 30.0) / 25.4 * 72.0 / paths->columnCount();
    const double centre = (words[pairHead].box.left() + words[pairHead + 2].box.right()) / 2;
    // A heading over two columns is centred one full column from the left margin of 15 mm: 42.5 +
    // 63.8 = 106.3 for 8 columns. Over the first column alone it would be near 74.4.
    QVERIFY2(std::abs(centre - (15 / 25.4 * 72 + column)) < 2,
             qPrintable(QStringLiteral("«№ пары УК» centred at %1").arg(centre)));

    // the graph's page: a white figure with black links, no red, no silver;
    // the nodes' and weights' numbers at their printed sizes
    int graphPage = 0;
    // Pages count from 1 here, and 0 means the caption was not found.
    for (int n = 0; n < pages.size() && !graphPage; ++n)
        if (pages[n].join(' ').contains(QStringLiteral("Рисунок 1 — Граф сети")))
            graphPage = n + 1;
    const QImage page = PdfText::page(pdf, graphPage, 60, dir.path());
    QVERIFY(!page.isNull());
    int silver = 0, red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            silver += c == QColor(192, 192, 192);
            // A range and not one exact colour, so that slightly blended reds count as well.
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    QVERIFY2(silver < 500, qPrintable(QString::number(silver))); // no grey drawing area, only smoothed edges
    QCOMPARE(red, 0);
    // the figure's words: below the sentence naming it, above its caption
    double top = 0, bottom = 0;
    for (int k = 0; k + 1 < words.size(); ++k) {
        if (words[k].page == graphPage && words[k].text == QStringLiteral("показан"))
            top = words[k].box.bottom() + 2;
        if (words[k].page == graphPage && words[k].text == QStringLiteral("Рисунок") && words[k + 1].text == QStringLiteral("1"))
            bottom = words[k].box.top();
    }
    // Either value stays 0 if its word was not found on the graph's page.
    QVERIFY(top > 0 && bottom > top);
    int numbers = 0;
    for (const PdfText::Word &w : words) {
        // Keeps only whole numbers lying entirely between the two bounds, so the number in the
        // caption and those in the text around the figure are not measured.
        if (w.page != graphPage || w.box.top() < top || w.box.bottom() > bottom
            || !QRegularExpression(QStringLiteral("^\\d+$")).match(w.text).hasMatch())
            continue;
        QVERIFY2(PdfText::fontSize(w) >= 7.9, qPrintable(w.text + QStringLiteral(": %1 pt").arg(PdfText::fontSize(w))));
        ++numbers;
    }
    QVERIFY(numbers >= 8); // four nodes, four weights
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
