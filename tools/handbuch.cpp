// Build-time tool: turns a manual written in Markdown into the PDF file that
// the program's help command opens. handbuch <in.md> <out.pdf> <title>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextStream>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Qt wants a runtime folder and complains on every start without one; a
// build has none. A private one lives as long as the tool.
struct Laufzeitordner {
  std::string pfad;
  Laufzeitordner() {
    if (std::getenv("XDG_RUNTIME_DIR")) return;
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "tvkhandbuch-XXXXXX").string();
    if (ec || !mkdtemp(tmpl.data())) return;
    pfad = tmpl;
    setenv("XDG_RUNTIME_DIR", pfad.c_str(), 1);
  }
  ~Laufzeitordner() {
    std::error_code ec;
    if (!pfad.empty()) std::filesystem::remove_all(pfad, ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Laufzeitordner laufzeit;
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
  // Pictures are named relative to the manual's folder.
  doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(in.fileName()).absolutePath() + QStringLiteral("/")));
  doc.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
  // Screenshots wider than the text are scaled down to its width; icons stay as they are.
  const double breitemax = 480.0;
  struct Stelle {
    int pos, len;
    QTextImageFormat bild;
  };
  std::vector<Stelle> stellen;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.charFormat().isImageFormat()) continue;
      QTextImageFormat bild = f.charFormat().toImageFormat();
      const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(bild.name())).value<QImage>();
      if (img.isNull()) {
        std::fprintf(stderr, "handbuch: picture %s missing\n", bild.name().toLocal8Bit().constData());
        return 1;
      }
      // Printing lays out a copy of the document, which knows no base folder:
      // every picture is named by its full path.
      bild.setName(doc.baseUrl().resolved(QUrl(bild.name())).toLocalFile());
      if (img.width() > breitemax) {
        bild.setWidth(breitemax);
        bild.setHeight(breitemax * img.height() / img.width());
      }
      stellen.push_back({f.position(), f.length(), bild});
    }
  for (const Stelle& st : stellen) {
    QTextCursor c(&doc);
    c.setPosition(st.pos);
    c.setPosition(st.pos + st.len, QTextCursor::KeepAnchor);
    c.setCharFormat(st.bild);
  }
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
