/*
 * Checks report files from the command line or in a window, depending on the arguments. The
 * arguments are parsed before any Qt application object exists, so usage and errors need neither a
 * display nor an event loop. The text mode then prints a line for each file and the summary, while
 * the window mode hands the same file list to CheckWindow.
 */
#include "check/reportcheck.h"
#include "common/gui/guisetup.h"
#include "window/checkwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace reportcheck;

namespace {

void print(const QString &line, FILE *to = stdout)
{
    // The output is UTF-8 whatever the locale, and the length is counted in bytes: a Cyrillic
    // letter takes two.
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
}

QString usage()
{
    return QStringLiteral(
        "Проверка отчётов лабораторных работ (PDF, сохранённых программами reliabilitylab и channelplanlab).\n"
        "  reportcheck ФАЙЛ…            проверить отчёты: по строке на отчёт и итог;\n"
        "                               код выхода 0, только если все отчёты верны\n"
        "  reportcheck [--window [ФАЙЛ…]]  то же в окне; без файлов — выбор файлов");
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList files;
    // Without arguments the window opens, so a start from a desktop icon gets the file chooser.
    bool window = argc < 2;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--window"))
            window = true;
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            print(usage());
            return 0;
        } else if (arg == QLatin1String("--")) {
            // After "--" each argument is a file, even one named "--window". The inner loop uses
            // up the arguments, which ends the outer one too.
            for (++i; i < argc; ++i)
                files << QString::fromLocal8Bit(argv[i]);
        } else if (arg.startsWith(QLatin1String("--"))) {
            print(QStringLiteral("Неизвестный ключ «%1».").arg(arg), stderr);
            print(usage(), stderr);
            return 2;
        } else {
            files << arg;
        }
    }

    // Reached for instance with "--" alone: text mode was chosen but there is nothing to check.
    if (!window && files.isEmpty()) {
        print(usage(), stderr);
        return 2;
    }
    if (!window) {
        QCoreApplication app(argc, argv);
        const CheckRun run = CheckFiles(files);
        for (const FileVerdict &f : run.files)
            print(LineOf(f));
        for (const QString &line : SummaryOf(run))
            print(line);
        // 1 means that the check ran and not all reports were good; 2 is kept for wrong usage.
        return run.allGood() ? 0 : 1;
    }

    GuiSetup::beforeApplication();
    QApplication app(argc, argv);
    GuiSetup::prepareProgram(CheckWindow::title());
    CheckWindow w;
    w.show();
    if (files.isEmpty())
        w.choose();
    else
        w.check(files);
    return app.exec();
}
