/*
 * Gives each report file a verdict, marks files that share trials, and words the outcome for one
 * file or the whole run. CheckRead first sorts out files that cannot be replayed, each with a
 * single reason, and passes the rest to the lab or the plan replay according to the attached data.
 * Copies can be found only once all files have been read, since generator states are compared
 * between files. The wording functions at the end change nothing in the verdicts.
 */
#include "check/reportcheck.h"

#include "common/core/plural.h"
#include "check/labcheck.h"
#include "check/planreplay.h"
#include "report/labdata.h"
#include "report/plandata.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace reportcheck {

namespace {

// Differences named on one line; the rest are counted.
const int kShown = 5;

// A group without a surname gives "без фамилии, группа …", and a surname alone stands by itself.
// The result is empty only when both are blank, and the wording below then leaves the student out.
QString studentOf(const QString &surname, const QString &group)
{
    const QString s = surname.trimmed(), g = group.trimmed();
    if (s.isEmpty() && g.isEmpty())
        return QString();
    if (g.isEmpty())
        return s;
    return (s.isEmpty() ? QStringLiteral("без фамилии") : s) + QStringLiteral(", группа ") + g;
}

// The reason becomes the only entry of what, the one LineOf prints. It brings its own full stop,
// because LineOf adds none for this kind.
FileVerdict unchecked(const QString &path, const QString &why)
{
    FileVerdict v;
    v.path = path;
    v.kind = FileVerdict::Kind::Unchecked;
    v.verdict = QStringLiteral("не проверен");
    v.what << why;
    return v;
}

// No differences means Good, with one sentence in what; otherwise what is the whole list, uncut,
// and LineOf does the shortening.
void finish(FileVerdict &v, const QStringList &differences, const QString &good)
{
    if (differences.isEmpty()) {
        v.kind = FileVerdict::Kind::Good;
        v.verdict = QStringLiteral("отчёт верен");
        v.what << good;
    } else {
        v.kind = FileVerdict::Kind::Differs;
        v.verdict = QStringLiteral("расхождения");
        v.what = differences;
    }
}

} // namespace

// A run with copies is not all good even if each file replays correctly. A run without files is.
bool CheckRun::allGood() const
{
    if (!copies.isEmpty())
        return false;
    for (const FileVerdict &f : files)
        if (f.kind != FileVerdict::Kind::Good)
            return false;
    return true;
}

// The version is judged before the program name, so data of another format version is told as
// older or newer even if its program is unknown. *version is written only when the field is a
// number; the caller sets it beforehand.
DataKind KindOf(const QByteArray &json, int *version)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return DataKind::Damaged;
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toString() != QStringLiteral("networklabs-report"))
        return DataKind::Damaged;
    const QJsonValue v = o.value(QStringLiteral("version"));
    if (!v.isDouble())
        return DataKind::Damaged;
    *version = v.toInt(-1);
    // A version that is not a whole number, such as 1.5, has become −1 through toInt and counts as
    // older, as long as FormatVersion is not negative.
    if (*version < FormatVersion)
        return DataKind::Older;
    if (*version > FormatVersion)
        return DataKind::Newer;
    const QString program = o.value(QStringLiteral("program")).toString();
    if (program == reliabilitylab::LabData::programName())
        return DataKind::Reliability;
    if (program == channelplanlab::PlanData::programName())
        return DataKind::Plan;
    return DataKind::Unknown;
}

// Replays a report already read and gives its verdict. It needs only the PdfReport; the path is
// merely carried into the verdict.
FileVerdict CheckRead(const QString &path, const PdfReport &pdf)
{
    using State = PdfReport::State;
    switch (pdf.state) {
    case State::Unreadable:
        return unchecked(path, QStringLiteral("файл не прочитать: %1.").arg(pdf.cause));
    case State::Empty:
        return unchecked(path, QStringLiteral("файл пуст (0 байт), отчёта в нём нет."));
    case State::NotPdf:
        return unchecked(path, QStringLiteral("это не PDF-файл."));
    case State::Truncated:
        return unchecked(path, QStringLiteral("файл обрезан: PDF не дописан до конца (нет его концевой отметки %%EOF)."));
    case State::Damaged:
        return unchecked(path, QStringLiteral("PDF повреждён: его не удаётся прочитать."));
    case State::Locked:
        return unchecked(path, QStringLiteral("PDF защищён паролем, его не прочитать."));
    case State::Read:
        break;
    }
    const QStringList names{reliabilitylab::LabData::fileName(), channelplanlab::PlanData::fileName()};
    int which = -1;
    // The first attachment with a known name decides; later ones are not looked at.
    for (int i = 0; i < pdf.attachmentNames.size() && which < 0; ++i)
        if (names.contains(pdf.attachmentNames[i]))
            which = i;
    // The title only chooses the message here: a lab's report without its data, or a PDF from
    // elsewhere. Either way the file stays unchecked.
    if (which < 0) {
        // the labs' reports name their work in the title
        const bool lab = pdf.title == reliabilitylab::LabReportTitle() || pdf.title == channelplanlab::PlanReportTitle();
        if (lab)
            return unchecked(path, QStringLiteral("в отчёте нет данных работы: их убрали из PDF, или отчёт сделан "
                                                  "версией программы, которая их ещё не прикладывала; "
                                                  "пересчитать его нельзя."));
        return unchecked(path, QStringLiteral("PDF сделан не программой лабораторной работы: "
                                              "в нём нет данных работы, пересчитывать нечего."));
    }
    const QByteArray &json = pdf.attachments[which];
    int version = 0;
    switch (KindOf(json, &version)) {
    case DataKind::Damaged:
        return unchecked(path, QStringLiteral("данные работы в PDF повреждены: это не данные отчёта."));
    case DataKind::Older:
        return unchecked(path, QStringLiteral("отчёт сделан прежней версией программы (формат данных %1, "
                                              "проверяется формат %2): пересчитать его нельзя.")
                                   .arg(version)
                                   .arg(FormatVersion));
    case DataKind::Newer:
        return unchecked(path, QStringLiteral("отчёт сделан более новой версией программы (формат данных %1, "
                                              "эта проверка знает формат %2): обновите программу.")
                                   .arg(version)
                                   .arg(FormatVersion));
    case DataKind::Unknown:
        return unchecked(path, QStringLiteral("данные в PDF — не от программ лабораторных работ."));
    case DataKind::Reliability: {
        // The name of the attachment does not decide the replay: the program named inside the data
        // does. The parser can still refuse data that passed KindOf, and its reason then goes into
        // the message.
        reliabilitylab::LabData::Report data;
        QString why;
        if (!reliabilitylab::LabData::FromJson(json, &data, &why))
            return unchecked(path, QStringLiteral("данные работы в PDF повреждены: %1.").arg(why));
        FileVerdict v;
        v.path = path;
        v.program = data.program;
        v.student = studentOf(data.surname, data.group);
        const LabCheck check = CheckLabReport(data, pdf);
        // Only this branch fills states and student. Plan reports carry neither, so they never
        // join a group of copies.
        v.states = check.states;
        finish(v, check.differences,
               QStringLiteral("%1, %2 пересчитаны, все числа совпадают.")
                   .arg(Plural::counted(check.experiments, QStringLiteral("опыт"), QStringLiteral("опыта"),
                                        QStringLiteral("опытов")),
                        Plural::counted(check.points, QStringLiteral("точка"), QStringLiteral("точки"),
                                        QStringLiteral("точек"))));
        return v;
    }
    case DataKind::Plan: {
        channelplanlab::PlanData::Report data;
        QString why;
        if (!channelplanlab::PlanData::FromJson(json, &data, &why))
            return unchecked(path, QStringLiteral("данные работы в PDF повреждены: %1.").arg(why));
        FileVerdict v;
        v.path = path;
        v.program = data.program;
        const PlanCheckResult check = CheckPlanReport(data, pdf);
        finish(v, check.differences,
               QStringLiteral("план ПРК (%1) проверен заново, итог и таблица путей совпадают.")
                   .arg(Plural::counted(check.paths, QStringLiteral("путь"), QStringLiteral("пути"),
                                        QStringLiteral("путей"))));
        return v;
    }
    }
    // Each case above returns, so this only gives the function a value after the switch.
    return unchecked(path, QString());
}

FileVerdict CheckFile(const QString &path)
{
    return CheckRead(path, ReadPdfReport(path));
}

// The verdicts stand in the order of the paths, and the groups in copies hold indexes into that
// list. Reordering files afterwards would make the groups point at other reports.
CheckRun CheckFiles(const QStringList &paths)
{
    CheckRun run;
    for (const QString &p : paths)
        run.files << CheckFile(p);
    // copies: files that share a generator state, under different names
    QList<bool> grouped(run.files.size(), false);
    for (int i = 0; i < run.files.size(); ++i) {
        if (grouped[i] || run.files[i].states.isEmpty())
            continue;
        QList<int> group{i};
        // The states of file i are the measure for its group: a later file joins if at least one
        // of its own states is among them.
        QSet<quint64> states(run.files[i].states.begin(), run.files[i].states.end());
        for (int j = i + 1; j < run.files.size(); ++j) {
            if (grouped[j])
                continue;
            bool shared = false;
            for (quint64 s : run.files[j].states)
                shared = shared || states.contains(s);
            if (shared)
                group << j;
        }
        // Two files under the same surname and group are not a copy; a group needs two different
        // names. An empty name counts as one of them, so a nameless file and a named one with
        // shared trials do form a group.
        QSet<QString> names;
        for (int k : group)
            names << run.files[k].student;
        if (group.size() < 2 || names.size() < 2)
            continue;
        for (int k : group) {
            // Files are marked only once the group is accepted. Those of a rejected group stay
            // free to be grouped from a later file.
            grouped[k] = true;
            FileVerdict &f = run.files[k];
            for (int other : group)
                if (other != k)
                    f.copyOf << run.files[other].path;
            // Only the word changes, not the kind: a copy that replays correctly is still counted
            // as good in the summary. A file with differences keeps its verdict and just gains the
            // list of the others.
            if (f.kind == FileVerdict::Kind::Good)
                f.verdict = QStringLiteral("копия");
        }
        run.copies << group;
    }
    return run;
}

namespace {

// A path ending in a slash has no file name, so the whole path is shown instead of nothing.
QString fileName(const QString &path)
{
    return QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
}

QString named(const FileVerdict &f)
{
    return f.student.isEmpty() ? fileName(f.path) : QStringLiteral("%1 (%2)").arg(fileName(f.path), f.student);
}

} // namespace

QString LineOf(const FileVerdict &f)
{
    QString line = fileName(f.path) + QStringLiteral(": ");
    if (!f.student.isEmpty())
        line += f.student + QStringLiteral(" — ");
    switch (f.kind) {
    case FileVerdict::Kind::Good:
        line += QStringLiteral("отчёт верен: ") + f.what.value(0);
        break;
    case FileVerdict::Kind::Differs: {
        // With seven differences, five are written out and the other two only counted. The
        // messages have no full stop of their own, so one is added after the last.
        const QStringList shown = f.what.mid(0, kShown);
        line += QStringLiteral("расхождения: ") + shown.join(QStringLiteral("; "));
        if (f.what.size() > kShown)
            line += QStringLiteral("; и ещё %1").arg(Plural::counted(f.what.size() - kShown, QStringLiteral("расхождение"),
                                                                      QStringLiteral("расхождения"),
                                                                      QStringLiteral("расхождений")));
        line += QLatin1Char('.');
        break;
    }
    case FileVerdict::Kind::Unchecked:
        line += QStringLiteral("не проверен — ") + f.what.value(0);
        break;
    }
    if (!f.copyOf.isEmpty()) {
        QStringList others;
        for (const QString &o : f.copyOf)
            others << fileName(o);
        line += QStringLiteral(" Те же испытания, что в %1: копия.").arg(others.join(QStringLiteral(", ")));
    }
    return line;
}

// Unlike LineOf, gives every entry of what, each on its own line, with the note on copies last.
QString DetailsOf(const FileVerdict &f)
{
    QStringList lines = f.what;
    if (!f.copyOf.isEmpty()) {
        QStringList others;
        for (const QString &o : f.copyOf)
            others << fileName(o);
        lines << QStringLiteral("Те же испытания, что в %1: копия.").arg(others.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList SummaryOf(const CheckRun &run)
{
    // Each file falls under exactly one of these three, so they add up to the number of files.
    int good = 0, differs = 0, unchecked = 0;
    for (const FileVerdict &f : run.files) {
        switch (f.kind) {
        case FileVerdict::Kind::Good: ++good; break;
        case FileVerdict::Kind::Differs: ++differs; break;
        case FileVerdict::Kind::Unchecked: ++unchecked; break;
        }
    }
    QStringList lines;
    for (const QList<int> &group : run.copies) {
        QStringList names;
        for (int k : group)
            names << named(run.files[k]);
        lines << QStringLiteral("Копии: %1 — одни и те же испытания под разными именами.")
                     .arg(names.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral("Проверено отчётов: %1; верных: %2; с расхождениями: %3; не проверено: %4; копий: %5.")
                 .arg(run.files.size())
                 .arg(good)
                 .arg(differs)
                 .arg(unchecked)
                 .arg([&] {
                     // Counts the files in the groups, not the groups: one of three and one of two
                     // give 5. These files are also counted by kind above, so this number overlaps
                     // the others.
                     int n = 0;
                     for (const QList<int> &g : run.copies)
                         n += int(g.size());
                     return n;
                 }());
    lines << (run.allGood() ? QStringLiteral("Все отчёты верны.") : QStringLiteral("Не все отчёты верны."));
    return lines;
}

} // namespace reportcheck
