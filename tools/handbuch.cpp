// Build-time tool: turns a manual written in Markdown into the PDF file that
// the program's help command opens. handbuch <in.md> <out.pdf> <title>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: handbuch <in.md> <out.pdf> <title>\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "handbuch: cannot read %s\n", argv[1]);
    return 1;
  }
  const QString text = QString::fromUtf8(in.readAll());

  QTextDocument doc;
  QFont schrift(QStringLiteral("Liberation Sans"));
  schrift.setPointSizeF(10.0);
  doc.setDefaultFont(schrift);
  doc.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } th, td { padding: 3px; }"));
  doc.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
  doc.setMetaInformation(QTextDocument::DocumentTitle, QString::fromUtf8(argv[3]));

  // Written beside the target and renamed at the end: a build tree that makes
  // the same file at the same time never sees half of it.
  const QString ziel = QString::fromLocal8Bit(argv[2]);
  const QString teil = ziel + QStringLiteral(".teil") + QString::number(QCoreApplication::applicationPid());
  {
    QPdfWriter pdf(teil);
    pdf.setTitle(QString::fromUtf8(argv[3]));
    pdf.setCreator(QStringLiteral("Talvernoskarde"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 18, 18),
                                  QPageLayout::Millimeter));
    doc.print(&pdf);
  }
  QFile out(teil);
  if (!out.exists() || out.size() == 0) {
    std::fprintf(stderr, "handbuch: %s not written\n", argv[2]);
    out.remove();
    return 1;
  }
  // std::rename replaces an existing file in one step (QFile::rename does not replace).
  if (std::rename(teil.toLocal8Bit().constData(), argv[2]) != 0) {
    std::fprintf(stderr, "handbuch: %s not written\n", argv[2]);
    out.remove();
    return 1;
  }
  return 0;
}
