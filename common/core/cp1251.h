#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Text in the Windows-1251 code page, as the programs' data files are written.
namespace Cp1251 {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

// Splits bytes into lines at CR LF (a lone LF ends a line too; a last line
// without a line end counts). Lines keep everything else exactly, trailing
// blanks and tabs included.
QStringList decodeLines(const QByteArray &bytes);

// Joins lines with CR LF after each line.
QByteArray encodeLines(const QStringList &lines);

} // namespace Cp1251
