/*
 * Turns the text lines of a question list into Ans entries and moves such lists to and from
 * Windows-1251 files. Parsing collects the blocks in a vector of its own and copies them to the
 * caller's table after the last line has passed, so a faulty list changes nothing there. Failures
 * travel as text for the user, with an empty string for success.
 */
#include "chaptertests/questionlist.h"

#include "common/core/cp1251.h"
#include "common/core/datafile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace coursebook {

// Compares the four slots whatever Count says, so leftovers in unused slots make two entries
// differ.
bool operator==(const Ans &a, const Ans &b)
{
    if (a.Question != b.Question || a.Count != b.Count)
        return false;
    for (int i = 0; i < QuestionList::MaxAnswers; ++i) {
        if (a.Right[i] != b.Right[i] || a.Answers[i] != b.Answers[i])
            return false;
    }
    return true;
}

namespace QuestionList {
namespace {

// The value of a line's first character as a decimal digit, or -1.
int leadingDigit(const QString &line)
{
    if (line.isEmpty())
        return -1;
    // The rest of the line is ignored: "3 x" gives 3, and "12" gives 1.
    const QChar c = line.at(0);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        return -1;
    return c.unicode() - '0';
}

QString notADigit(const QString &name, int lineNo, const QString &line)
{
    // An empty line has no character to quote, hence a message of its own.
    if (line.isEmpty())
        return QStringLiteral("%1, строка %2: строка пуста, а должна начинаться с цифры.")
            .arg(name).arg(lineNo);
    return QStringLiteral("%1, строка %2: «%3» не является цифрой.")
        .arg(name).arg(lineNo).arg(line.left(1));
}

} // namespace

QString parse(const QStringList &lines, Ans *table, int size, const QString &name,
              int *blocks)
{
    std::vector<Ans> read;
    const int total = int(lines.size());
    int at = 0; // index of the next line
    while (at < total) {
        // Checked before a block is read, so a table of 10 accepts ten blocks and an eleventh is
        // reported at its question line.
        if (int(read.size()) >= size)
            return QStringLiteral("%1, строка %2: вопросов больше, чем %3.")
                .arg(name).arg(at + 1).arg(size);
        Ans entry;
        // After the increment, at equals the question's line number counted from 1, which the next
        // message uses.
        entry.Question = lines.at(at++);

        if (at >= total)
            return QStringLiteral("%1: после вопроса в строке %2 нет строки с числом ответов.")
                .arg(name).arg(at);
        const int n = leadingDigit(lines.at(at));
        if (n < 0)
            return notADigit(name, at + 1, lines.at(at));
        // Ans has four slots; a larger count would make the loop below write past them.
        if (n > MaxAnswers)
            return QStringLiteral("%1, строка %2: ответов %3, а их может быть не больше %4.")
                .arg(name).arg(at + 1).arg(n).arg(MaxAnswers);
        entry.Count = n;
        ++at;

        for (int i = 0; i < n; ++i) {
            if (at >= total)
                return QStringLiteral("%1: список кончается, а у вопроса в строке %2 "
                                      "должно быть ответов: %3.")
                    .arg(name).arg(at - i - 1).arg(n);
            // The first character is the flag and the rest is the text: "1C1Q1A0" gives flag 1 and
            // "C1Q1A0".
            const QString &line = lines.at(at);
            const int flag = leadingDigit(line);
            if (flag < 0)
                return notADigit(name, at + 1, line);
            entry.Right[i] = flag;
            entry.Answers[i] = line.mid(1);
            ++at;
        }
        read.push_back(entry);
    }
    // A list shorter than the table is accepted; the entries after its last block keep their old
    // values.
    for (size_t k = 0; k < read.size(); ++k)
        table[k] = read[k];
    if (blocks)
        *blocks = int(read.size());
    return QString();
}

QString read(const QString &path, Ans *table, int size)
{
    QByteArray bytes;
    const QString cause = DataFile::read(path, &bytes, DataFile::TextLimit);
    if (!cause.isEmpty())
        return QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, cause);
    return parse(Cp1251::decodeLines(bytes), table, size,
                 QStringLiteral("Файл «%1»").arg(QFileInfo(path).fileName()));
}

QString write(const QString &path, const QStringList &lines)
{
    const QString cause = DataFile::create(path, Cp1251::encodeLines(lines));
    if (!cause.isEmpty())
        return QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, cause);
    return QString();
}

} // namespace QuestionList

} // namespace coursebook
