#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace coursebook {

// One question of a chapter test.
struct Ans {
    QString Question;
    qint32 Count = 0;            // number of answers, 0 to 4
    qint32 Right[4] = {0, 0, 0, 0}; // flag digit per slot; non-zero is right
    QString Answers[4];
};

bool operator==(const Ans &a, const Ans &b);
inline bool operator!=(const Ans &a, const Ans &b) { return !(a == b); }

// The question list of one chapter: blocks of a question line, a count line
// whose first character is the number of answers, and that many answer lines
// whose first character is the right-answer flag.
namespace QuestionList {

constexpr int MaxAnswers = 4;

// Reads the lines of a list into table[0 .. size-1]. On success returns an
// empty string; otherwise the table is left as it was and the text says
// what is wrong (line numbers from 1). `name` names the list in that text.
// `blocks`, if given, gets the number of blocks read.
QString parse(const QStringList &lines, Ans *table, int size, const QString &name,
              int *blocks = nullptr);

// The same for a file of Windows-1251 lines.
QString read(const QString &path, Ans *table, int size);

// Writes the lines, each followed by CR LF, in Windows-1251, to a file that
// must not exist yet. Empty on success, otherwise the reason.
QString write(const QString &path, const QStringList &lines);

} // namespace QuestionList

} // namespace coursebook
