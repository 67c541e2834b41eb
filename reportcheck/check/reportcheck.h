#pragma once
#include "check/pdfreport.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reportcheck {

// What the check says of one file.
struct FileVerdict {
    enum class Kind {
        Good,      // calculated again, every figure agrees
        Differs,   // made by a lab, but figures differ
        Unchecked, // not a lab's report that can be checked
    };
    QString path;
    QString student;        // "Иванов, группа ИКТ-11"; empty when unknown
    Kind kind = Kind::Unchecked;
    QString verdict;        // short: "отчёт верен", "расхождения", "не проверен", "копия"
    QStringList what;       // the differences, or why it was not checked
    QString program;        // "reliabilitylab", "channelplanlab" or empty
    QList<quint64> states;  // the generator states of its trials
    QStringList copyOf;     // the other files with the same trials
};

struct CheckRun {
    QList<FileVerdict> files;
    QList<QList<int>> copies; // groups of files (indices) with the same trials under different names
    bool allGood() const;
};

// The check of one file, and of several with the copies among them.
FileVerdict CheckFile(const QString &path);
// The same for the attached data and text already read (the fuzz target
// and the tests feed it directly).
FileVerdict CheckRead(const QString &path, const PdfReport &pdf);
CheckRun CheckFiles(const QStringList &paths);

// The envelope of attached data: which lab made it and in which format.
enum class DataKind { Reliability, Plan, Unknown, Older, Newer, Damaged };
DataKind KindOf(const QByteArray &json, int *version);
constexpr int FormatVersion = 1;

// The one line a file gets, and the summary of a run.
QString LineOf(const FileVerdict &file);
QStringList SummaryOf(const CheckRun &run);
// What goes under "Что не так" in the window: the differences, one a line.
QString DetailsOf(const FileVerdict &file);

} // namespace reportcheck
