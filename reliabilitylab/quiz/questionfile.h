#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace reliabilitylab {

// The question file of the knowledge test, vopros.txt: a grade table, the
// questions with their answers and points, and the end mark "..". The file
// is read line by line; "." , ".." and "pic" match only whole lines.
namespace QuestionFile {

constexpr int MaxGrades = 5;
constexpr int MaxAnswers = 5;

struct Answer {
    QString text;
    qint32 points = 0;
};

struct Question {
    int line = 0;            // number of the question line in the file, from 1
    bool hasText = false;    // false for a question line ".": the previous text stays
    QString text;
    bool hasPicture = false; // a "pic" line followed by the picture's path
    QString picture;         // the path as written, e.g. "/images/q2.jpg"
    QVector<Answer> answers; // 0 to 5
};

struct Contents {
    int gradeCount = 0;                 // pairs given in the file, 0 to 5
    QString gradeMessage[MaxGrades];    // empty beyond gradeCount
    qint32 gradeThreshold[MaxGrades] = {}; // 0 beyond gradeCount
    QVector<Question> questions;        // at least one: the first has no picture step
};

struct Error {
    int line = 0;        // the offending line, from 1 (one past the last line at the file's end)
    QString description; // what is wrong there, in Russian
};

// Reads the whole file. Returns false on the first place that breaks the
// format and describes it in *error; *out is then left as it was.
bool parse(const QStringList &lines, Contents *out, Error *error);

// An integer line: optional blanks, an optional sign, decimal digits, optional
// blanks; within the 32-bit range.
bool parsePoints(const QString &line, qint32 *value);

} // namespace QuestionFile

} // namespace reliabilitylab
