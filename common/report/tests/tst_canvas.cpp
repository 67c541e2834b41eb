// The report's page breaks read back from the PDF: groups of table rows on
// one page, a group taller than a page split without a row lost, the notes
// under a table kept with its last group, blocks moved whole, numbered
// captions, long words wrapped within their column.
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "pdftext.h"

#include <QTemporaryDir>
#include <QtTest>

using LabReport::Canvas;

// Draws small reports through Canvas into PDF files and checks what a reader of those files would
// find on the pages. Most tests go through write(), which saves one drawing and hands back the
// text of its pages; pageOf() then tells on which page a cell or a line landed. The title page
// test needs places as well as text, so it reads word boxes through wordsOfPage(). Rows carry
// texts such as g3r1 or t57, so that a row can be found by its text alone. The tests share one
// temporary folder and need poppler-utils, as without it no text comes back.
class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void groupsStayOnOnePage_data();
    void groupsStayOnOnePage();
    void tallGroupSplitsWhole();
    void notesKeepTheLastGroup();
    void blockMovesWhole();
    void measureDrawsNothing();
    void longWordsWrap();
    void headerWordsWhole();
    void longNamesStayOnTheTitlePage_data();
    void longNamesStayOnTheTitlePage();
    void unitsStayWithNumbers_data();
    void unitsStayWithNumbers();
    void continuedTable();

private:
    QList<QStringList> write(const QString &name, const LabReport::Draw &draw);
    QTemporaryDir m_dir;
};

namespace {

// A table of `groups` groups, group g of 1 + (g * 5) % sizes rows; cells
// "g<g>r<r>" and a filler.
LabReport::Table groupedTable(int groups, int sizes)
{
    // Takes sizes of 1 or more, as the remainder by zero is undefined. With sizes 3 the groups
    // have 1, 3, 2, 1… rows: g = 1 gives 1 + 5 % 3 = 3, g = 2 gives 1 + 10 % 3 = 2.
    // groupsStayOnOnePage() repeats this formula, so the two must change together.
    LabReport::Table t;
    t.caption = QStringLiteral("Группы строк");
    t.header = {QStringLiteral("Строка"), QStringLiteral("Значение")};
    for (int g = 0; g < groups; ++g) {
        // t.groups holds the index of a group's first row, so it is noted before the group's rows
        // are added. Three groups of 1, 3 and 2 rows give {0, 1, 4}.
        t.groups << int(t.rows.size());
        const int n = 1 + (g * 5) % sizes;
        for (int r = 0; r < n; ++r)
            t.rows << QStringList{QStringLiteral("g%1r%2").arg(g).arg(r), QStringLiteral("x")};
    }
    return t;
}

// The page (1-based) of the first line holding `text`; 0 if none.
int pageOf(const QList<QStringList> &pages, const QString &text)
{
    // The spaces put round both the line and the text make this a match of whole words: t1 is not
    // found in a line that holds t10. The first page with a match wins, so a text repeated further
    // on still gives its first page.
    for (int n = 0; n < pages.size(); ++n)
        for (const QString &line : pages[n])
            if ((QLatin1Char(' ') + line + QLatin1Char(' ')).contains(QLatin1Char(' ') + text + QLatin1Char(' ')))
                return n + 1;
    return 0;
}

// A word of a PDF page with its box in points, as pdftotext -bbox gives it.
struct Word {
    QString text;
    QRectF box;
};

// Asks for one page by giving the same number as first and last. A failed or timed-out run gives
// an empty list, which the caller must check for, as a loop over no words would find nothing
// wrong.
QList<Word> wordsOfPage(const QString &pdf, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QList<Word> words;
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words << Word{m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return words;
}

} // namespace

QList<QStringList> TestCanvas::write(const QString &name, const LabReport::Draw &draw)
{
    const QString path = m_dir.filePath(name);
    if (!LabReport::writePdf(path, draw, QStringLiteral("Проверка")))
        return {};
    return PdfText::pages(path);
}

void TestCanvas::groupsStayOnOnePage_data()
{
    QTest::addColumn<double>("before"); // points of text above the table
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("sizes");
    QTest::newRow("small groups") << 0.0 << 60 << 3;
    QTest::newRow("larger groups") << 200.0 << 30 << 9;
    QTest::newRow("near the foot") << 640.0 << 12 << 7;
}

void TestCanvas::groupsStayOnOnePage()
{
    QFETCH(double, before);
    QFETCH(int, groups);
    QFETCH(int, sizes);
    const LabReport::Table t = groupedTable(groups, sizes);
    const QList<QStringList> pages = write(QStringLiteral("groups.pdf"), [&](Canvas &c) {
        c.space(before);
        c.table(t);
    });
    // A table on one page would meet no break, and the checks below would pass without having
    // tried anything. The condition also catches a PDF that could not be read.
    QVERIFY2(pages.size() >= 2, "pdftotext (poppler-utils) gave no pages");
    for (int g = 0; g < groups; ++g) {
        const int n = 1 + (g * 5) % sizes;
        const int first = pageOf(pages, QStringLiteral("g%1r0").arg(g));
        QVERIFY2(first > 0, qPrintable(QStringLiteral("group %1 missing").arg(g)));
        for (int r = 1; r < n; ++r)
            QVERIFY2(pageOf(pages, QStringLiteral("g%1r%2").arg(g).arg(r)) == first,
                     qPrintable(QStringLiteral("group %1 split at row %2").arg(g).arg(r)));
    }
    // the caption stands above the header, with the first rows
    QCOMPARE(pageOf(pages, QStringLiteral("g0r0")), pageOf(pages, QStringLiteral("Таблица 1 — Группы строк")));
}

void TestCanvas::tallGroupSplitsWhole()
{
    LabReport::Table t;
    t.header = {QStringLiteral("Строка")};
    // Two groups: rows 0 to 2, and rows 3 to 119, whose 117 rows cannot fit on one page. Keeping a
    // group whole has to give way here, and the test asks that no row is dropped when it does.
    t.groups = {0, 3};
    for (int r = 0; r < 120; ++r)
        t.rows << QStringList{QStringLiteral("t%1").arg(r)};
    const QList<QStringList> pages = write(QStringLiteral("tall.pdf"), [&](Canvas &c) { c.table(t); });
    QVERIFY(pages.size() >= 2);
    for (int r = 0; r < 120; ++r)
        QVERIFY2(pageOf(pages, QStringLiteral("t%1").arg(r)) > 0, qPrintable(QStringLiteral("row %1 lost").arg(r)));
    QCOMPARE(pageOf(pages, QStringLiteral("t0")), 1);
    // the tall group starts under the first one, not on a page of its own
    QCOMPARE(pageOf(pages, QStringLiteral("t3")), 1);
}

void TestCanvas::notesKeepTheLastGroup()
{
    // the last group fits above the foot, the notes after it do not: both
    // go to the next page
    const LabReport::Table t = groupedTable(20, 4);
    const double fill = 739 - 15;
    double tableHeight = 0;
    const QList<QStringList> pages = write(QStringLiteral("notes.pdf"), [&](Canvas &c) {
        // Measures the table first, on the same canvas, to learn how much space must go above it
        // for its end to come 724 points down (739 - 15). max() keeps that space from going
        // negative if the table is taller.
        tableHeight = c.measure([&] { c.table(t); });
        c.space(std::max(0.0, fill - tableHeight));
        c.table(t, [&] { c.paragraph(QStringLiteral("Примечание к таблице в три строки.\nВторая.\nТретья.")); });
    });
    QVERIFY(tableHeight > 0);
    // Group 19 has 1 + 95 % 4 = 4 rows, and its first row stands for the group. The note is looked
    // for by its last line, so a note that began beside the group and ran over the page would fail
    // too.
    const int last = pageOf(pages, QStringLiteral("g19r0"));
    QVERIFY(last > 0);
    QCOMPARE(pageOf(pages, QStringLiteral("Третья.")), last);
}

void TestCanvas::blockMovesWhole()
{
    const QList<QStringList> pages = write(QStringLiteral("block.pdf"), [&](Canvas &c) {
        c.paragraph(QStringLiteral("Начало"));
        c.space(500);
        c.keepTogether([&] {
            c.heading(QStringLiteral("Раздел"));
            for (int k = 0; k < 20; ++k)
                c.paragraph(QStringLiteral("строка%1").arg(k));
        });
        c.keepTogether([&] { c.paragraph(QStringLiteral("Короткий")); });
    });
    QCOMPARE(pageOf(pages, QStringLiteral("Начало")), 1);
    QCOMPARE(pageOf(pages, QStringLiteral("Раздел")), 2);
    QCOMPARE(pageOf(pages, QStringLiteral("строка19")), 2);
    QCOMPARE(pageOf(pages, QStringLiteral("Короткий")), 2);
}

void TestCanvas::measureDrawsNothing()
{
    // Starts at a value no count can have: if the drawing never runs or stops early, the
    // comparison with 0 fails. A failed QVERIFY inside the lambda returns from the lambda, not
    // from the test.
    int figuresSeen = -1;
    const QList<QStringList> pages = write(QStringLiteral("measure.pdf"), [&](Canvas &c) {
        const double h = c.measure([&] {
            c.paragraph(QStringLiteral("Невидимый"));
            c.drawing(50, [](QPainter &, const QRectF &) {}, {QStringLiteral("Пустой")});
            c.table(groupedTable(3, 2));
        });
        QVERIFY(h > 50);
        QCOMPARE(c.y(), 0.0);
        figuresSeen = c.figures();
        // After the measuring, one drawing with two captions must get figures 1 and 2, and the
        // table number 1. Had measure() kept the counts of its own drawing and table, the numbers
        // here would begin at 2.
        c.drawing(20, [](QPainter &, const QRectF &) {}, {QStringLiteral("Первый"), QStringLiteral("Второй")});
        c.table(groupedTable(1, 1));
    });
    QCOMPARE(figuresSeen, 0);
    const QString all = pages.value(0).join(QLatin1Char(' '));
    QVERIFY(!all.contains(QStringLiteral("Невидимый")));
    QVERIFY(all.contains(QStringLiteral("Рисунок 1 — Первый")));
    QVERIFY(all.contains(QStringLiteral("Рисунок 2 — Второй")));
    QVERIFY(all.contains(QStringLiteral("Таблица 1 — Группы строк")));
}

void TestCanvas::longWordsWrap()
{
    const QString word = QStringLiteral("Начало") + QStringLiteral("сверхдлинноеслово").repeated(6) + QStringLiteral("Конец");
    LabReport::Table t;
    t.header = {QStringLiteral("Узкая"), QStringLiteral("Широкая колонка")};
    t.widths = {1, 4};
    t.rows << QStringList{word, QString()};
    const QList<QStringList> pages = write(QStringLiteral("words.pdf"), [&](Canvas &c) {
        c.paragraph(word + QLatin1Char(' ') + word, 14);
        c.fields({{QStringLiteral("Фамилия:"), word}});
        c.table(t);
    });
    // Joining the lines with nothing between them and dropping the spaces puts a wrapped word
    // together again. This works in the table because the cell beside the word is empty, so no
    // other text comes between its pieces. The 4 are two in the paragraph, one in the field and
    // one in the cell.
    QString all = pages.value(0).join(QString());
    all.remove(QLatin1Char(' '));
    QCOMPARE(all.count(word), 4);
}

// A column head's words are never broken: its letters shrink instead.
void TestCanvas::headerWordsWhole()
{
    LabReport::Table t;
    t.header = {QStringLiteral("Ранг"), QStringLiteral("Программа: среднее, пар"), QStringLiteral("Точное ожидание, пар"),
                QStringLiteral("Широкая колонка с пояснением")};
    t.widths = {0.5, 1.1, 1.0, 7.4};
    t.fontSize = 8;
    t.rows << QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("3,94"), QString()};
    const QList<QStringList> pages = write(QStringLiteral("heads.pdf"), [&](Canvas &c) { c.table(t); });
    QVERIFY(!pages.isEmpty());
    // A head wrapped over several lines shares them with its neighbours' heads, so the words are
    // looked for one by one and not as a phrase. A broken word would give pieces, none equal to
    // the whole.
    QStringList words;
    for (const QString &line : pages.first())
        words << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &w : {QStringLiteral("Программа:"), QStringLiteral("ожидание,")})
        QVERIFY2(words.contains(w), qPrintable(pages.first().join(QLatin1Char('|'))));
}

void TestCanvas::longNamesStayOnTheTitlePage_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("group");
    QTest::newRow("ordinary") << QStringLiteral("Иванов-Петров") << QStringLiteral("ИКТ-11");
    QTest::newRow("a surname of 600 letters") << QString(600, QChar(0x0416)) << QStringLiteral("ИКТ-11");
    QString words;
    // The piece has 16 characters with its space, so the loop stops after 38 rounds at 608, and
    // trimmed() leaves 607.
    while (words.size() < 600)
        words += QStringLiteral("Иванова-Петрова ");
    QTest::newRow("a surname and a group of 600 characters in words") << words.trimmed() << words.trimmed();
}

// A surname or group of any length wraps in its place on the title page,
// above the blanks to sign on, and nothing leaves the page: all of it is in
// the PDF within the printable area.
void TestCanvas::longNamesStayOnTheTitlePage()
{
    QFETCH(QString, surname);
    QFETCH(QString, group);
    const QString path = m_dir.filePath(QStringLiteral("title.pdf"));
    // Calls writePdf() itself, as the word boxes are read from the file and write() returns text
    // alone. The paragraph belongs on page 2, so the count of two pages at the end shows that a
    // long name did not spill the title page onto another.
    QVERIFY(LabReport::writePdf(path, [&](Canvas &c) {
        LabReport::TitlePage tp;
        tp.work = QStringLiteral("Проба");
        tp.subject = QStringLiteral("Сети связи");
        tp.surname = surname;
        tp.group = group;
        tp.year = 2027;
        c.titlePage(tp);
        c.paragraph(QStringLiteral("Вторая страница"));
    }, QStringLiteral("Проверка")));
    const QList<Word> words = wordsOfPage(path, 1);
    QVERIFY(!words.isEmpty());
    // A4 with 15 mm margins, in points
    const QRectF printable = QRectF(0, 0, 595.3, 841.9).adjusted(42, 42, -42, -42);
    QString all;
    double studentBottom = 0, signTop = 1e9, city = 0;
    bool inStudent = false;
    for (const Word &w : words) {
        // 15 mm are 42.5 points, so a margin of 42 leaves half a point for rounding. contains()
        // asks for the whole box, so a word that crosses the margin fails.
        QVERIFY2(printable.contains(w.box), qPrintable(QStringLiteral("«%1» at %2,%3").arg(w.text).arg(w.box.right()).arg(w.box.bottom())));
        all += w.text;
        if (w.text == QStringLiteral("Выполнил:"))
            inStudent = true;
        else if (w.text.startsWith(QStringLiteral("(подпись")))
            signTop = qMin(signTop, w.box.top());
        else if (w.text == QStringLiteral("(город)"))
            city = w.box.top();
        // Takes the words from "Выполнил:" to the first signature blank: signTop keeps its
        // starting 1e9 until that blank is met, and later words no longer count. Hints in brackets
        // and the next label are left out, as they are not part of the student's lines.
        if (inStudent && !w.text.startsWith(QLatin1Char('(')) && w.text != QStringLiteral("Проверил:")
            && signTop > 1e8)
            studentBottom = qMax(studentBottom, w.box.bottom());
    }
    // every letter of both, hyphens and all
    QVERIFY(all.contains(QString(surname).remove(QLatin1Char(' '))));
    QVERIFY(all.contains(QString(group).remove(QLatin1Char(' '))));
    QVERIFY2(studentBottom < signTop, qPrintable(QStringLiteral("%1 over %2").arg(studentBottom).arg(signTop)));
    QVERIFY(city > signTop);
    QCOMPARE(PdfText::pages(path).size(), 2);
}

// A number and its unit never part at a line's end: no-break spaces between
// them, kept in a narrow column.
void TestCanvas::unitsStayWithNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("percent") << QStringLiteral("интервал 95 % точный") << QStringLiteral("95 %");
    QTest::newRow("km") << QStringLiteral("длина 100 км всего") << QStringLiteral("100 км");
    QTest::newRow("points") << QStringLiteral("ошибка 0,4 п. п. оценки") << QStringLiteral("0,4 п. п.");
    QTest::newRow("table") << QStringLiteral("см. таблица 12 ниже") << QStringLiteral("таблица 12");
    QTest::newRow("figure") << QStringLiteral("на рисунке 3 видно") << QStringLiteral("рисунке 3");
}

void TestCanvas::unitsStayWithNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QVERIFY(LabReport::keepTogetherSpaces(text).contains(QString(kept).replace(QLatin1Char(' '), QChar(0x00A0))));
    // and the layout keeps them on one line where they fit on one
    LabReport::Table t;
    t.header = {QStringLiteral("A"), QStringLiteral("B")};
    t.widths = {1.4, 8.6};
    t.rows << QStringList{text, QString()};
    const QList<QStringList> pages = write(QStringLiteral("units.pdf"), [&](Canvas &c) { c.table(t); });
    // Lines are joined with a line feed, so a number and a unit on two lines do not match.
    // PdfText::pages() has turned no-break spaces into plain ones through simplified(), which is
    // why kept is sought with plain spaces.
    const QString all = pages.value(0).join(QLatin1Char('\n'));
    QVERIFY2(all.contains(kept), qPrintable(all));
}

// A table over two pages: the second is headed "Продолжение таблицы 1" over
// the header row.
void TestCanvas::continuedTable()
{
    LabReport::Table t = groupedTable(1, 1);
    t.rows.clear();
    for (int r = 0; r < 90; ++r)
        t.rows << QStringList{QStringLiteral("r%1").arg(r), QStringLiteral("x")};
    t.groups.clear();
    const QList<QStringList> pages = write(QStringLiteral("continued.pdf"), [&](Canvas &c) { c.table(t); });
    QVERIFY(pages.size() >= 2);
    QCOMPARE(pages[0].value(0), QStringLiteral("Таблица 1 — Группы строк"));
    QCOMPARE(pages[1].value(0), QStringLiteral("Продолжение таблицы 1"));
    QCOMPARE(pages[1].value(1), QStringLiteral("Строка Значение"));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
