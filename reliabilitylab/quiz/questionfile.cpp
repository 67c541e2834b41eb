/*
 * Turns the lines of a question file into grades and questions, or into one error with its line
 * number. A Reader walks the list strictly forward; the grade, question and answer readers take
 * over at its position and leave it just past the end line of their part. A failure stops the
 * parse where it happens, with the error already stored in the Reader. The result is built in a
 * local Contents and handed over after the end mark is reached, so a broken file leaves the
 * caller's copy untouched.
 */
#include "quiz/questionfile.h"

#include "common/core/numberformat.h"

namespace reliabilitylab {

namespace QuestionFile {
namespace {

const QString EndOfQuestion = QStringLiteral(".");
const QString EndOfFile = QStringLiteral("..");
const QString PictureMark = QStringLiteral("pic");

// A line quoted in a message, shortened when long.
QString quoted(const QString &line)
{
    constexpr int Longest = 40;
    QString s = line.size() > Longest ? line.left(Longest) + QStringLiteral("…") : line;
    return QStringLiteral("«") + s + QStringLiteral("»");
}

class Reader {
public:
    explicit Reader(const QStringList &lines) : m_lines(lines) {}

    // Number of the line read last, from 1.
    int lineNumber() const { return m_next; }

    bool read(QString *line)
    {
        if (m_next >= m_lines.size()) {
            fail(m_lines.size() + 1,
                 QStringLiteral("файл кончился, а строки «..», которой кончаются вопросы, нет"));
            return false;
        }
        *line = m_lines[m_next++];
        return true;
    }

    // Takes the next line whatever it holds, so an end mark standing where a number is due is
    // reported as a bad number, not taken as an end.
    bool readInteger(qint32 *value, const QString &what)
    {
        QString line;
        if (!read(&line))
            return false;
        if (!parsePoints(line, value)) {
            fail(lineNumber(), QStringLiteral("здесь должно быть целое число (%1), а записано %2")
                                   .arg(what, quoted(line)));
            return false;
        }
        return true;
    }

    void fail(int line, const QString &description)
    {
        m_error.line = line;
        m_error.description = description;
    }

    const Error &error() const { return m_error; }

private:
    // A reference, not a copy: the list given to the constructor must outlive the Reader.
    const QStringList &m_lines;
    int m_next = 0;
    Error m_error;
};

bool readGrades(Reader &r, Contents &c)
{
    QString line;
    for (;;) {
        if (!r.read(&line))
            return false;
        if (line == EndOfQuestion)
            return true;
        // Tested after the end line, so five pairs and "." pass and a sixth message fails. Without
        // the test the writes below would run past the arrays.
        if (c.gradeCount == MaxGrades) {
            r.fail(r.lineNumber(), QStringLiteral("в таблице оценок больше пяти пар: "
                                                  "после пятой пары должна стоять строка «.»"));
            return false;
        }
        c.gradeMessage[c.gradeCount] = line;
        if (!r.readInteger(&c.gradeThreshold[c.gradeCount], QStringLiteral("порог оценки")))
            return false;
        ++c.gradeCount;
    }
}

// `current` is the first line after the question text (or the picture lines).
// The line after a fifth answer ends the question whatever it holds.
bool readAnswers(Reader &r, QString current, Question &q)
{
    while (current != EndOfQuestion) {
        Answer a;
        a.text = current;
        if (!r.readInteger(&a.points, QStringLiteral("баллы за ответ")))
            return false;
        q.answers.append(a);
        if (!r.read(&current))
            return false;
        // The next line must be read before leaving here; otherwise it would be handed to the next
        // question as its text.
        if (q.answers.size() == MaxAnswers)
            break;
    }
    return true;
}

// `line` is the question line, already read.
bool readQuestion(Reader &r, const QString &line, bool mayHavePicture, Question &q)
{
    q.line = r.lineNumber();
    QString current = line;
    // For a question line "." current stays ".", so readAnswers ends at once and the question has
    // neither text nor answers.
    if (line != EndOfQuestion) {
        q.hasText = true;
        q.text = line;
        if (!r.read(&current))
            return false;
    }
    if (mayHavePicture && current == PictureMark) {
        q.hasPicture = true;
        if (!r.read(&q.picture) || !r.read(&current))
            return false;
    }
    return readAnswers(r, current, q);
}

} // namespace

bool parsePoints(const QString &line, qint32 *value)
{
    int v = 0;
    const QString digits = line.trimmed();
    if (!NumberFormat::parseInt(digits, &v))
        return false;
    *value = v;
    return true;
}

bool parse(const QStringList &lines, Contents *out, Error *error)
{
    Reader r(lines);
    Contents c;
    bool ok = readGrades(r, c);

    // The first question is read without the end-mark and picture checks.
    QString line;
    if (ok) {
        Question q;
        ok = r.read(&line) && readQuestion(r, line, false, q);
        if (ok)
            c.questions.append(q);
    }
    while (ok) {
        ok = r.read(&line);
        // Leaving at the end mark keeps ok true, which is how the code below tells a finished file
        // from a failure.
        if (!ok || line == EndOfFile)
            break;
        Question q;
        ok = readQuestion(r, line, true, q);
        if (ok)
            c.questions.append(q);
    }
    if (!ok) {
        if (error)
            *error = r.error();
        return false;
    }
    *out = c;
    return true;
}

} // namespace QuestionFile

} // namespace reliabilitylab
