// Prints the MIME type of each file named, found by content as a file manager would, from the
// shared-mime-info database under XDG_DATA_DIRS. For the install test.

#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QMimeDatabase database;
  for (const QString& file : QCoreApplication::arguments().mid(1)) {
    const QMimeType type = database.mimeTypeForFile(file, QMimeDatabase::MatchContent);
    std::printf("%s\n", qPrintable(type.name()));
  }
  return 0;
}
