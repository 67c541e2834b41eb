// Fuzzes the chapter tests' question list reader: any bytes either read into
// a table that gives back exactly the lines read, or are refused with a text
// and leave the table as it was.
#include "common/core/cp1251.h"
#include "chaptertests/questionlist.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace coursebook;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // the first byte picks the table size, as the chapters have 8 or 10 entries
    const int entries = (data[0] & 1) ? 10 : 8;
    const QStringList lines = Cp1251::decodeLines(
        QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));

    Ans table[10];
    for (Ans &a : table)
        a.Question = QStringLiteral("untouched");
    int blocks = -1;
    const QString err = QuestionList::parse(lines, table, entries, QStringLiteral("fuzz"), &blocks);

    if (!err.isEmpty()) {
        check(blocks == -1);
        for (const Ans &a : table)
            check(a.Question == QStringLiteral("untouched") && a.Count == 0);
        return 0;
    }

    check(blocks >= 0 && blocks <= entries);
    QStringList again;
    for (int k = 0; k < blocks; ++k) {
        const Ans &a = table[k];
        check(a.Count >= 0 && a.Count <= QuestionList::MaxAnswers);
        again << a.Question;
        check(lines.at(again.size()).size() >= 1);
        again << lines.at(again.size()); // the count line, whose rest is ignored
        check(again.last().at(0).digitValue() == a.Count);
        for (int i = 0; i < QuestionList::MaxAnswers; ++i) {
            if (i < a.Count) {
                check(a.Right[i] >= 0 && a.Right[i] <= 9);
                again << QString::number(a.Right[i]) + a.Answers[i];
            } else {
                check(a.Right[i] == 0 && a.Answers[i].isEmpty());
            }
        }
    }
    check(again == lines);
    for (int k = blocks; k < 10; ++k)
        check(table[k].Question == QStringLiteral("untouched"));
    return 0;
}
