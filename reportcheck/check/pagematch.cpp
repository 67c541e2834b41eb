/*
 * Aligns the rows a recalculation expects with the lines of a page text and words a message for a
 * row that is not there. Exact matches come first, through a longest common subsequence, and they
 * fence in the search for the rows left over. Such a row is tried as one wrapped over several
 * lines, and only then set against the most alike free line to name what differs. Exact and
 * likeness matching use squeezed text, while the wrapped search needs the separate words of the
 * unsqueezed text.
 */
#include "check/pagematch.h"

#include <QRegularExpression>

#include <algorithm>

namespace reportcheck {

namespace {

// A row's cells wrap onto at most this many lines (a hundred K in one cell).
const int kMostLines = 40;

// The number of the table a line belongs to: the caption ("Таблица N — …"
// or "Продолжение таблицы N") nearest above it.
QString tableOf(const QList<TextLine> &lines, int index)
{
    static const QRegularExpression caption(QStringLiteral("^(?:Продолжение\\s+таблицы|Таблица)\\s*(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // An index of −1, which CompareRows passes when no line stands above the gap, skips the loop
    // and gives an empty name; an index past the end starts from the last line.
    for (int i = std::min(index, int(lines.size()) - 1); i >= 0; --i) {
        const QRegularExpressionMatch m = caption.match(lines[i].text.trimmed());
        if (m.hasMatch())
            return QStringLiteral("Таблица %1").arg(m.captured(1));
    }
    return QString();
}

// The score starts at −1 so that even a line with no cell in common replaces the default. When
// first is greater than last, every cell was found and printed holds only surplus text.
struct Likeness {
    int score = -1;  // cells matched from both ends
    int first = 0;   // the first cell that differs
    int last = -1;   // the last cell that differs
    QString printed; // the line's text in place of those cells
};

// Eats whole cells from the left, then from the right, and takes what is left as the differing
// part. Cells "0,9", "2", "41,0" against "0,9245,2" match two from the left and none from the
// right: score 2, first and last both 2, printed "45,2". An empty cell uses up no characters yet
// counts as matched.
Likeness likeness(const QStringList &cells, const QString &line)
{
    Likeness l;
    int i = 0;
    qsizetype from = 0;
    while (i < cells.size() && line.mid(from).startsWith(cells[i])) {
        from += cells[i].size();
        ++i;
    }
    int j = int(cells.size()) - 1;
    qsizetype to = line.size();
    // The two bounds keep the right-hand pass from claiming a cell or characters the left-hand
    // pass already took.
    while (j >= i && to - cells[j].size() >= from && QStringView(line).left(to).endsWith(cells[j])) {
        to -= cells[j].size();
        --j;
    }
    l.score = i + (int(cells.size()) - 1 - j);
    l.first = i;
    l.last = j;
    l.printed = line.mid(from, to - from);
    return l;
}

// The words of a text, every kind of space a break, in order.
QStringList wordsOf(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c == QChar(0x2212) ? QLatin1Char('-') : c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// Wrapping mixes the words of neighbouring cells, since the page is read line by line, so only the
// collection of words can be compared. A repeated word still has to occur as many times.
QStringList sortedWords(const QString &text)
{
    QStringList words = wordsOf(text);
    words.sort();
    return words;
}

} // namespace

// The percentage point test stands before the "%" test, so a head naming both gives points. A
// dash, an empty value or one that already ends in "%" gets no unit.
QString WithUnit(const QString &value, const QString &head)
{
    if (value.isEmpty() || value == QStringLiteral("—") || value.endsWith(QLatin1Char('%')))
        return value;
    if (head.contains(QStringLiteral("п. п.")) || head.contains(QStringLiteral("п.\u00a0п.")))
        return value + QStringLiteral(" п. п.");
    if (head.contains(QLatin1Char('%')))
        return value + QStringLiteral(" %");
    return value;
}

QStringList CompareRows(const QList<TextLine> &lines, const QList<ExpectedRow> &rows)
{
    const int m = int(rows.size());
    const int n = int(lines.size());
    QList<QString> want(m);
    QList<QStringList> cells(m);
    for (int r = 0; r < m; ++r) {
        for (const QString &c : rows[r].cells)
            cells[r] << Squeezed(c);
        want[r] = cells[r].join(QString());
    }
    // the longest run of rows found as they are, in order (a common
    // subsequence of rows and lines)
    QList<int> table((m + 1) * (n + 1), 0);
    // at(r, l) is the length of the longest match between the rows from r on and the lines from l
    // on. The extra last row and column stay 0 and end the recurrence, which is why the table is
    // filled backwards.
    auto at = [&](int r, int l) -> int & { return table[r * (n + 1) + l]; };
    for (int r = m - 1; r >= 0; --r)
        for (int l = n - 1; l >= 0; --l)
            at(r, l) = want[r] == lines[l].squeezed ? at(r + 1, l + 1) + 1 : std::max(at(r + 1, l), at(r, l + 1));
    QList<int> found(m, -1);
    // Walks the table forward to recover one longest match. On a tie the row is skipped rather
    // than the line; either way the length is kept.
    for (int r = 0, l = 0; r < m && l < n;) {
        if (want[r] == lines[l].squeezed && at(r, l) == at(r + 1, l + 1) + 1) {
            found[r] = l;
            ++r;
            ++l;
        } else if (at(r + 1, l) >= at(r, l + 1)) {
            ++r;
        } else {
            ++l;
        }
    }
    QList<bool> used(n, false);
    for (int l : found)
        if (l >= 0)
            used[l] = true;

    QStringList differences;
    for (int r = 0; r < m; ++r) {
        if (found[r] >= 0)
            continue;
        int lowLine = 0, highLine = n;
        for (int p = r - 1; p >= 0; --p)
            if (found[p] >= 0) {
                lowLine = found[p] + 1;
                break;
            }
        for (int q = r + 1; q < m; ++q)
            if (found[q] >= 0) {
                highLine = found[q];
                break;
            }
        int best = -1;
        Likeness bestLike;
        for (int l = lowLine; l < highLine; ++l) {
            if (used[l])
                continue;
            const Likeness like = likeness(cells[r], lines[l].squeezed);
            // The strict comparison keeps the earliest of equally alike lines.
            if (like.score > bestLike.score) {
                bestLike = like;
                best = l;
            }
        }
        // a row whose cells wrapped onto the lines below: the same words on
        // those lines
        const QStringList wantedWords = sortedWords(rows[r].cells.join(QLatin1Char(' ')));
        int wrapped = -1, spans = 0;
        for (int l = lowLine; l < highLine && wrapped < 0; ++l) {
            QString text;
            // A wrapped row has to lie on consecutive free lines of one page, inside the gap.
            for (int k = 0; k < kMostLines && l + k < highLine && !used[l + k] && lines[l + k].page == lines[l].page; ++k) {
                text += QLatin1Char(' ') + lines[l + k].text;
                const QStringList words = sortedWords(text);
                if (words.size() > wantedWords.size())
                    break;
                // A single line with the same words in another order does not count as wrapped; it
                // goes on to the likeness comparison.
                if (k > 0 && words == wantedWords) {
                    wrapped = l;
                    spans = k + 1;
                    break;
                }
            }
        }
        if (wrapped >= 0) {
            for (int k = 0; k < spans; ++k)
                used[wrapped + k] = true;
            continue;
        }
        const ExpectedRow &row = rows[r];
        // A line has to share at least two cells and half of the row, rounded down: 2 of 3 cells,
        // 3 of 7. Below that it is taken for some other line and the row is reported as absent.
        const int needed = std::max(2, int(cells[r].size()) / 2);
        if (best < 0 || bestLike.score < needed) {
            const QString table = tableOf(lines, lowLine - 1);
            differences << QStringLiteral("%1%2: строки нет в тексте отчёта (пересчёт — «%3»)")
                               .arg(table.isEmpty() ? QString() : table + QStringLiteral(", "), row.label,
                                    row.cells.join(QLatin1Char(' ')));
            continue;
        }
        used[best] = true;
        const QString table = tableOf(lines, best);
        QString where = (table.isEmpty() ? QString() : table + QStringLiteral(", ")) + row.label;
        QString wanted;
        QString head;
        // A column is named, and a unit added, only when exactly one cell differs; a wider
        // difference is quoted as one run of text.
        if (bestLike.first <= bestLike.last) {
            QStringList parts;
            for (int c = bestLike.first; c <= bestLike.last; ++c)
                parts << row.cells[c];
            wanted = parts.join(QLatin1Char(' '));
            head = row.header.value(bestLike.first);
            if (bestLike.first == bestLike.last && !head.isEmpty())
                where += QStringLiteral(", «%1»").arg(head);
        }
        const QString printed = bestLike.first == bestLike.last ? WithUnit(bestLike.printed, head) : bestLike.printed;
        const QString replayed = bestLike.first == bestLike.last ? WithUnit(wanted, head) : wanted;
        differences << QStringLiteral("%1: в отчёте %2, пересчёт — %3")
                           .arg(where, printed.isEmpty() ? QStringLiteral("пусто") : printed,
                                replayed.isEmpty() ? QStringLiteral("пусто") : replayed);
    }
    return differences;
}

} // namespace reportcheck
